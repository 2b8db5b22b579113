// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "results.h"

#include <cstdlib>
#include <stdexcept>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

double loadAverage()
{
    double value = -1;
    // getloadavg() returns how many averages it filled in; the one asked for is that of the last
    // minute.
    return getloadavg(&value, 1) == 1 ? value : -1;
}

void appendResult(const std::string &file, double loadAtStart, int runs,
                  const std::vector<std::string> &fields)
{
    // The web benchmark writes the same line; one writer, results.py, keeps the two alike.
    std::vector<std::string> words{
        DRUV_PYTHON,         "-B", DRUV_RESULTS_WRITER, file, std::to_string(loadAtStart),
        std::to_string(runs)};
    words.insert(words.end(), fields.begin(), fields.end());
    std::vector<char *> argv;
    for (std::string &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    int status = 0;
    if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0 ||
        waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw std::runtime_error("cannot append to " + file);
}

} // namespace bench
