// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef BENCH_CHILDREN_H
#define BENCH_CHILDREN_H

// How the harness's own processes end: each by its own id, and all of them together when the
// run gives up, through the owners that an exception unwinds.

#include <string>

#include <sys/resource.h>
#include <sys/types.h>

namespace bench {

// Throws std::runtime_error with message, so that the programs, the X server and the bus of the
// run end with it.
[[noreturn]] void fatal(const std::string &message);

// Sends signal to the child pid and waits for it, filling status and usage where given. kill()
// and waitpid() take 0 and -1 for whole groups of processes, every process the caller may signal
// among them: only a child of this harness is ever ended, and a pid of 0 or less is left alone.
void endChild(pid_t pid, int signal, int *status = nullptr, rusage *usage = nullptr);

} // namespace bench

#endif // BENCH_CHILDREN_H
