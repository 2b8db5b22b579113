// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef FONTS_H
#define FONTS_H

#include <future>

class QFont;
class QPaintDevice;
class QSize;
class QString;

// The two faces the window names. Each lists the metric-compatible free face and a common one
// after the named family, so that a machine without the named face still draws a readable
// face of the same kind that has the Turkish letters.
namespace fonts {

// "Times New Roman", 8.25 pt, bold.
QFont boardFont();

// "Euro Sign", 26.25 pt, bold.
QFont labelFont();

// The platform's default font, for the controls that carry no font of their own. Where it
// resolves to a fixed-pitch face (fontconfig's "sans-serif" on a machine with the Liberation faces
// alone), the package's sans-serif faces stand in, at the platform's size.
QFont windowFont();

// `font` where `text` fits within `room` on `device`; otherwise the same face, stepped down in
// size only until it fits. Large desktop fonts and high logical densities would cut captions
// that were drawn for 96 dpi.
QFont fitted(QFont font, const QString &text, const QSize &room, const QPaintDevice *device);

// Starts filling the toolkit's font database, which every thread shares, on a thread of its
// own, so that the window is built while it fills. Needs the application object, and the result
// kept until the window has painted, or at least as long as the application object lives.
// Where no thread can be started, fills it before it returns.
[[nodiscard]] std::future<void> populateAhead();

} // namespace fonts

#endif // FONTS_H
