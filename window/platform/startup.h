// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef STARTUP_H
#define STARTUP_H

#include <QtGlobal>

#include <string>
#include <vector>

// What the program settles before the toolkit starts, and what it says when the toolkit cannot.
namespace startup {

// The game takes no arguments, and Qt's own (-qwindowgeometry, -stylesheet, -platform, ...) must
// not act on it either. True when there was one: then a line naming the first is on stderr and
// the caller ends with status 2, before QApplication has seen any.
bool refuseArguments(int argc, char *argv[]);

// Where the environment names no session bus and the session has none at its usual place,
// keeps libdbus from autolaunching one: such a bus writes into the home folder and outlives the
// game. Call before QApplication.
void stayOffAbsentSessionBus();

// Qt looks into the runtime folder while the application starts, and where XDG_RUNTIME_DIR
// names none that is the user's alone (not set, missing, someone else's, open to others, not a
// folder) it makes one: the folder named, when that is missing, or else $TMPDIR/runtime-$USER.
// The game keeps nothing there, and leaves no folder behind.
class RuntimeFolders {
public:
    // Notes which of the two does not exist yet. Call before QApplication.
    RuntimeFolders();
    // Removes those of them that exist now and are empty. Call once QApplication is up.
    void removeMade() const;

private:
    std::vector<std::string> m_absent;
};

// Puts the variables that Qt's platform plugins take out of the environment as they start (a
// launcher's startup notification and activation tokens) at its end. Taking out the last entry
// moves no other, so that a thread reading the environment meanwhile, as fontconfig does on the
// font thread, finds every variable it looks for. Call before any other thread exists.
void putTakenVariablesLast();

// Installed while QApplication starts: holds back the toolkit's messages, and turns its fatal one
// (no window could be had) into one line that says why, another that says how to run the game,
// and status 1 instead of an abort. Where the display lets the game in and Qt's xcb plugin is at
// fault, the platform's own lines (qt.qpa) come between the two.
void failedStartHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

} // namespace startup

#endif // STARTUP_H
