// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "targets.h"

#include <cmath>

namespace bench {

namespace {

// Rounds a figure to two decimals before targetsMet compares it, so a measured 1.104 counts as
// 1.10 and meets that limit, while 1.106 becomes 1.11 and misses it.
double twoDecimals(double value)
{
    // Dividing the whole number 110 by 100.0 yields the same double as the literal 1.10.
    return std::round(value * 100.0) / 100.0;
}

} // namespace

bool targetsMet(const Measured &measured)
{
    return twoDecimals(measured.startUpOverText) <= Targets.startUpOverText &&
           twoDecimals(measured.memoryOverText) <= Targets.memoryOverText &&
           twoDecimals(measured.memoryOverBare) <= Targets.memoryOverBare &&
           twoDecimals(measured.clickMedianMs) <= Targets.clickMedianMs &&
           twoDecimals(measured.clickMaxMs) <= Targets.clickMaxMs;
}

} // namespace bench
