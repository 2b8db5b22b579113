// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef BENCH_HARNESSCHECK_H
#define BENCH_HARNESSCHECK_H

#include <string>

namespace bench {

class Bench;

// Runs of each fill that the benchmark times before it measures, and the self-test by default.
inline constexpr int HarnessCheckRuns = 9;

// Whether the harness times frames right, from the baseline with its fill 0 ms and 25 ms after
// its first paint. The baseline reports the time of each of its paints, so its own start-up,
// which varies by several ms from run to run, drops out.
struct HarnessCheck {
    // What holds however busy the machine is: the harness found the finished frame in every run
    // (a run in which it did not stops the check), never before the program said it painted
    // it, and the later fill later.
    bool sound;
    // What a machine with time to spare shows as well: the 25 ms measured to +-3 ms, and each
    // finished frame read back right after its paint.
    bool precise;
};

// Times the baseline at barePath runs times with each fill, on bench, and prints every run and
// the verdict.
HarnessCheck checkHarness(Bench &bench, const std::string &barePath, int runs);

} // namespace bench

#endif // BENCH_HARNESSCHECK_H
