// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "harnesscheck.h"

#include "bench.h"
#include "statistics.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace bench {

// Tests the harness against a delay it knows: the baseline runs in turn with its fill at once and
// DelayMs later, and each sample yields the time since the first reported paint and the lag behind
// the finished one. A single frame accepted before its reported paint fails both verdicts;
// otherwise medians over the runs decide, so that a few slow runs do not.
HarnessCheck checkHarness(Bench &bench, const std::string &barePath, int runs)
{
    constexpr int DelayMs = 25;
    constexpr double ToleranceMs = 3.0;
    // Counted up to the moment the harness began to read back the frame that passed: the
    // read-back itself is a fixed cost, the same for every program, and several times slower in
    // a sanitizer build.
    constexpr double LagLimitMs = 2.5;
    const std::array<Program, 2> programs{
        {{"at once", {barePath, "--fill-after-ms", "0"}, &bench::baselineFramePainted, true},
         {"later",
          {barePath, "--fill-after-ms", std::to_string(DelayMs)},
          &bench::baselineFramePainted,
          true}}
    };
    const auto noSettle = std::chrono::milliseconds(0);
    // These samples are thrown away, so that the cost of first loading the program stays out of
    // the medians.
    for (const Program &program : programs)
        bench.run(program, noSettle);

    std::array<std::vector<double>, 2> fromFirstPaint, lag;
    int early = 0;
    std::printf("%-4s %-11s %14s %17s %11s %11s\n", "run", "fill", "start-up (ms)",
                "after 1st paint", "lag", "read-back");
    for (int i = 1; i <= runs; ++i)
        for (std::size_t p = 0; p < programs.size(); ++p) {
            const Sample sample = bench.run(programs[p], noSettle);
            const auto finished = std::ranges::find_if(sample.paints, &Paint::finished);
            // Before the program painted anything at all, too.
            if (finished == sample.paints.end() || finished->ms > sample.startMs) {
                // An early run adds nothing to the two lists. The loop goes on so that each such
                // run is printed, and the count then ends the check before a median is taken.
                ++early;
                std::printf("%-4d %-11s %14.1f: the finished frame came before its paint\n", i,
                            programs[p].label, sample.startMs);
                continue;
            }
            fromFirstPaint[p].push_back(sample.startMs - sample.paints.front().ms);
            // Taking off the read-back gives the moment it began: with the first paint at 40 ms,
            // the finished one at 65, startMs 67 and readBackMs 1.5, the lag is 0.5 ms and the
            // time from the first paint 27 ms.
            lag[p].push_back(sample.startMs - sample.readBackMs - finished->ms);
            std::printf("%-4d %-11s %14.1f %17.2f %11.2f %11.2f\n", i, programs[p].label,
                        sample.startMs, fromFirstPaint[p].back(), lag[p].back(), sample.readBackMs);
        }
    if (early > 0) {
        std::printf("the harness took %d of %d frames for finished before the baseline painted "
                    "them: WRONG\n",
                    early, 2 * runs);
        return {false, false};
    }

    // What both fills have in common, such as the read-back, cancels here: medians of 27 and 2 ms
    // measure 25 ms.
    const double measured = median(fromFirstPaint[1]) - median(fromFirstPaint[0]);
    const double worstLag = std::max(median(lag[0]), median(lag[1]));
    const HarnessCheck check{measured > 0.0,
                             std::abs(measured - DelayMs) <= ToleranceMs && worstLag <= LagLimitMs};
    std::printf(
        "medians of %d runs: the fill %d ms later measured %.2f ms later (limit +-%.0f "
        "ms); the frame read back from %.2f ms after the fill was painted (limit %.1f ms)\n",
        runs, DelayMs, measured, ToleranceMs, worstLag, LagLimitMs);
    std::printf("every finished frame seen, none before its paint, the later fill later: %s; to "
                "the ms: %s\n",
                check.sound ? "right" : "WRONG", check.precise ? "right" : "WRONG");
    return check;
}

} // namespace bench
