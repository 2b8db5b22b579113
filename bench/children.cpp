// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "children.h"

#include <stdexcept>

#include <csignal>
#include <sys/wait.h>

namespace bench {

// Failures leave as exceptions, so destructors run on the way out; Service's ends its process
// through endChild, which blocks until the child is reaped.
void fatal(const std::string &message)
{
    throw std::runtime_error(message);
}

void endChild(pid_t pid, int signal, int *status, rusage *usage)
{
    if (pid <= 0)
        return;
    kill(pid, signal);
    wait4(pid, status, 0, usage);
}

} // namespace bench
