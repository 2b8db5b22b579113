// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef TARGETS_H
#define TARGETS_H

namespace bench {

// What the benchmark measured of the game: ratios of medians, and click to frame in ms.
struct Measured {
    double startUpOverText;
    double memoryOverText;
    double memoryOverBare;
    double clickMedianMs;
    double clickMaxMs;
};

// The game's targets: start-up at most 1.10 x the text window's; peak memory at most 1.10 x the
// text window's and 1.25 x the bare window's; click to frame at most 2.0 ms median and 4 ms for
// the slowest pair.
inline constexpr Measured Targets{1.10, 1.10, 1.25, 2.0, 4.0};

// Whether every figure meets its target, each judged as it is printed, to two decimals, so that
// the verdict never contradicts the figures beside it.
bool targetsMet(const Measured &measured);

} // namespace bench

#endif // TARGETS_H
