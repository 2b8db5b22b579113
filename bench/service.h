// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef BENCH_SERVICE_H
#define BENCH_SERVICE_H

#include <string>
#include <vector>

#include <sys/types.h>

namespace bench {

// A helper program that says where to reach it in its first line, on a descriptor it is given:
// Xvfb with -displayfd, dbus-daemon with --print-address. It ends with the harness.
class Service {
public:
    // Starts argv, each "{fd}" in it replaced by the number of the descriptor the program writes
    // its line to, and waits for that line. Throws, naming missing as the likely cause, when the
    // program ends without one.
    Service(std::vector<std::string> argv, const char *missing);
    ~Service();
    Service(const Service &) = delete;
    Service &operator=(const Service &) = delete;

    // The program's first line, without its newline.
    const std::string &line() const { return m_line; }

private:
    pid_t m_pid = -1;
    std::string m_line;
};

} // namespace bench

#endif // BENCH_SERVICE_H
