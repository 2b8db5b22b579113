// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "statistics.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace bench {

// Turns per-round figures into a ratio of medians and its bootstrap range: ratioOfMedians calls
// median on each resample, then percentile on the collected ratios. Both helpers sort their own
// copy, so the caller's round order survives.
double median(std::vector<double> values)
{
    std::ranges::sort(values);
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

double percentile(std::vector<double> values, double p)
{
    std::ranges::sort(values);
    // For 2000 ratios, p = 0.025 gives 49.975, so index 50.
    const auto at =
        static_cast<std::size_t>(std::lround(p * static_cast<double>(values.size() - 1)));
    return values[at];
}

Ratio ratioOfMedians(const std::vector<double> &numerator, const std::vector<double> &denominator)
{
    constexpr int Resamples = 2000;
    std::mt19937 random(20261218);
    // Both vectors must be non-empty and equally long: numerator alone sets the bounds, yet the
    // index also reads denominator.
    std::uniform_int_distribution<std::size_t> pick(0, numerator.size() - 1);
    std::vector<double> ratios, a(numerator.size()), b(denominator.size());
    for (int i = 0; i < Resamples; ++i) {
        for (std::size_t j = 0; j < a.size(); ++j) {
            const std::size_t k = pick(random);
            a[j] = numerator[k];
            b[j] = denominator[k];
        }
        ratios.push_back(median(a) / median(b));
    }
    // The value comes from the rounds as measured, only the range from the resamples.
    return {median(numerator) / median(denominator), percentile(ratios, 0.025),
            percentile(ratios, 0.975)};
}

} // namespace bench
