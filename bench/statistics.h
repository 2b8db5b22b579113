// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef BENCH_STATISTICS_H
#define BENCH_STATISTICS_H

// What the benchmark makes of its rounds. Medians rather than means: on a shared machine a slow
// spell falls on a few rounds, and a mean would carry it.

#include <vector>

namespace bench {

// The middle value, or the mean of the middle two when their number is even. values must not be
// empty.
double median(std::vector<double> values);

// The value that stands at p (0 to 1) of the way from the least to the greatest in sorted order:
// the one at index p * (n - 1), rounded half away from zero. values must not be empty.
double percentile(std::vector<double> values, double p);

struct Ratio {
    double value;
    double low;
    double high;
};

// The ratio of the medians, and the range that 95 % of bootstrap resamples of the rounds give
// it. The runs of one round are resampled together, so that a slow spell of the machine moves
// both sides. numerator and denominator hold one figure per round, rounds in the same order; the
// resamples are drawn from a fixed seed, so the same figures always give the same range.
Ratio ratioOfMedians(const std::vector<double> &numerator, const std::vector<double> &denominator);

} // namespace bench

#endif // BENCH_STATISTICS_H
