// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef LOWMEMORY_H
#define LOWMEMORY_H

#include <QtGlobal>

class QString;

// Under a limit on its address space (ulimit -v) the game either runs or says in one line that
// it cannot, and ends with status 1: never an abort, never a window that waits forever.
namespace lowmemory {

// To be called first in main, before any thread exists: from then on an allocation the system
// refuses ends the program with that line, and under a limit every thread allocates from the
// one heap.
void prepare();

// Keeps Qt's shared thread pool to one thread. Needs the application object.
void limitQtThreads();

// Whether this message is Qt saying that it could not start a thread. Qt carries on without
// it: the work it hands the thread later is waited for forever. (The window's shared image,
// the other thing Qt went on without, is never asked for: main turns X shared memory off.)
bool isOutOfMemory(QtMsgType type, const QString &message);

// Whether the address space left is too small for the toolkit to go on: then whatever failed
// to start failed for want of memory.
bool isAddressSpaceShort();

// The line, then status 1.
[[noreturn]] void exitOutOfMemory();

// From here on, such a message ends the program; every other message goes to the handler that
// was installed before.
void watchQt();

} // namespace lowmemory

#endif // LOWMEMORY_H
