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
// face of the same kind that has the Turkish letters; and last the game's own cut of the free
// face, which the toolkit knows of only where the machine has no face that draws the window.
namespace fonts {

// Whether some installed face holds every letter the window shows. fontconfig is asked once,
// by whichever thread asks first; any other waits for that answer.
bool installedFacesDrawTheWindow();

// Where no installed face draws the window, gives the toolkit the game's own faces and says so
// in one line on stderr; the window's fonts then resolve to them. Once the application object
// exists, before the window's first text is measured; only the first call does anything.
void carryOwnFacesWhereNeeded();

// "Times New Roman", 8.25 pt, bold.
QFont boardFont();

// "Euro Sign", 26.25 pt, bold.
QFont labelFont();

// The platform's default font, for the controls that carry no font of their own. Where it
// resolves to a fixed-pitch face (fontconfig's "sans-serif" on a machine with the Liberation faces
// alone), the package's sans-serif faces stand in, at the platform's size; where the game
// carries its own faces, its sans-serif face does.
QFont windowFont();

// `font` where `text` fits within `room` on `device`; otherwise the same face, stepped down in
// size only until it fits. Large desktop fonts and high logical densities would cut captions
// that were drawn for 96 dpi.
QFont fitted(QFont font, const QString &text, const QSize &room, const QPaintDevice *device);

// The first text's font work, begun on a thread of its own before the application object
// exists: fontconfig reads its configuration and the list of every installed face, most of
// what the first text costs, while the application connects to the display; then the
// toolkit's font database, which every thread shares, fills from it while the window is built.
class Ahead {
public:
    // Starts the thread. fontconfig reads the environment meanwhile: to be made once the
    // environment is settled (startup::putTakenVariablesLast()). Where no thread can be
    // started, nothing is done ahead and the database fills when it is first asked.
    Ahead();

    // Lets the database fill, now that the application object exists. The result waits for
    // the thread: to be kept until the window has painted, and no longer than the application
    // object lives.
    [[nodiscard]] std::future<void> applicationReady();

private:
    std::future<void> m_work;
    // Destroyed first: a thread still waiting for the application gives up.
    std::promise<void> m_application;
};

} // namespace fonts

#endif // FONTS_H
