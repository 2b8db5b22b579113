// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef FONTS_H
#define FONTS_H

#include <future>

class QFont;

// The two faces the window names. Each lists the metric-compatible free face and a common one
// after the named family, so that a machine without the named face still draws a readable
// face of the same kind that has the Turkish letters.
namespace fonts {

// "Times New Roman", 8.25 pt, bold.
QFont boardFont();

// "Euro Sign", 26.25 pt, bold.
QFont labelFont();

// Starts filling the toolkit's font database, which every thread shares, on a thread of its
// own, so that the window is built while it fills. Needs the application object, and the result
// kept until the window has painted, or at least as long as the application object lives.
// Where no thread can be started, fills it before it returns.
[[nodiscard]] std::future<void> populateAhead();

} // namespace fonts

#endif // FONTS_H
