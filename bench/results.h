// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef BENCH_RESULTS_H
#define BENCH_RESULTS_H

// A benchmark's results file: one dated line per run, appended, so that figures measured on
// one machine at one time can be read beside each other later.

#include <string>
#include <vector>

namespace bench {

// The load average over the last minute, or a negative number where the system does not say.
double loadAverage();

// Appends to file one tab-separated line: the date and time in UTC, the commit of the git work
// tree that holds file (with "+" when its tracked files, file itself aside, differ from it; "-"
// where git does not know), the processors online, the load average at the start (as given)
// and now, runs, then fields, as results.py writes it. Throws std::runtime_error when file
// cannot be written.
void appendResult(const std::string &file, double loadAtStart, int runs,
                  const std::vector<std::string> &fields);

} // namespace bench

#endif
