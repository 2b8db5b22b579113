// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef ACCESSIBILITY_H
#define ACCESSIBILITY_H

#include <QString>

// What screen readers are told beyond Qt's defaults. Qt announces the application by its file
// name and a plain top-level widget as a filler, so a reader may stay silent when the game
// window is activated.
namespace accessibility {

// The name under which screen readers announce the application.
inline constexpr char16_t ApplicationName[] = u"D.R.U.V.";

// Names the application ApplicationName and presents Form1 as a frame named by its title. The
// window title itself is left alone. Needs the QApplication; later calls do nothing. Form1 calls
// it, so that no window of the game ever meets a screen reader without it.
void install();

} // namespace accessibility

#endif // ACCESSIBILITY_H
