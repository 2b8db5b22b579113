#ifndef FONTS_H
#define FONTS_H

class QFont;

// The two faces the window names. Each lists the metric-compatible free face and a common one
// after the named family, so that a machine without the named face still draws a readable
// face of the same kind that has the Turkish letters.
namespace fonts {

// "Times New Roman", 8.25 pt, bold.
QFont boardFont();

// "Euro Sign", 26.25 pt, bold.
QFont labelFont();

} // namespace fonts

#endif // FONTS_H
