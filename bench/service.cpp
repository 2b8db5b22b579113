// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "service.h"

#include "children.h"

#include <cerrno>
#include <cstring>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace bench {

// Runs a helper program as a child and keeps the first line it writes to a pipe. The constructor
// blocks until a newline or end of file arrives, and the destructor ends the child with SIGTERM
// and reaps it.
Service::Service(std::vector<std::string> argv, const char *missing)
{
    int fds[2];
    if (pipe(fds) != 0)
        fatal("pipe failed");
    for (std::string &arg : argv)
        if (const auto at = arg.find("{fd}"); at != std::string::npos)
            arg.replace(at, 4, std::to_string(fds[1]));
    m_pid = fork();
    if (m_pid < 0) {
        const int error = errno;
        close(fds[0]);
        close(fds[1]);
        fatal("fork failed for " + argv[0] + ": " + std::strerror(error));
    }
    if (m_pid == 0) {
        close(fds[0]);
        const int devNull = open("/dev/null", O_RDWR);
        dup2(devNull, STDIN_FILENO);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        std::vector<char *> args;
        for (std::string &arg : argv)
            args.push_back(arg.data());
        args.push_back(nullptr);
        execvp(args[0], args.data());
        _exit(127);
    }
    // While the parent held a write end of its own, read would never see end of file from a child
    // that exits without a line.
    close(fds[1]);
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        m_line += c;
    close(fds[0]);
    if (m_line.empty()) {
        // A constructor that throws runs no destructor, so the child has to be ended here.
        endChild(m_pid, SIGTERM);
        fatal(argv[0] + " did not start (" + missing + ")");
    }
}

Service::~Service()
{
    endChild(m_pid, SIGTERM);
}

} // namespace bench
