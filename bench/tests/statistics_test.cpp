// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// The benchmark's figures from its rounds, each case worked out by hand from the definitions:
// the median, the percentile at p * (n - 1) rounded half away from zero, and the ratio of the
// medians with the 2.5 and 97.5 percentiles of 2000 resamples of whole rounds.

#include "statistics.h"

#include "testname.h"

#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <vector>

namespace {

std::vector<double> oneTo(int n)
{
    std::vector<double> values(static_cast<std::size_t>(n));
    std::iota(values.rbegin(), values.rend(), 1.0);
    return values;
}

struct MedianCase {
    const char *title;
    std::vector<double> values;
    double median;
};

void PrintTo(const MedianCase &c, std::ostream *os)
{
    *os << c.title;
}

class Median : public testing::TestWithParam<MedianCase> {};

TEST_P(Median, IsTheMiddleOfTheSortedValues)
{
    EXPECT_DOUBLE_EQ(bench::median(GetParam().values), GetParam().median);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Statistics, Median, testing::Values(
    MedianCase{"the median of one value is that value",                      {7},                 7  },
    MedianCase{"the median of an odd count is the middle one once sorted",   {9, 7, 1, 3, 5},     5  },
    MedianCase{"the median of an even count is the mean of the middle two",  {4, 1, 3, 2},        2.5},
    MedianCase{"the median of two values is their mean",                     {20, 10},            15 },
    MedianCase{"the median of an even count is not moved by a far outlier",  {1000, 2, 1, 3},     2.5},
    MedianCase{"the median counts a repeated value each time",               {9, 1, 9, 1, 9},     9  }
), ByTitle());
// clang-format on

struct PercentileCase {
    const char *title;
    std::vector<double> values;
    double p;
    double value;
};

void PrintTo(const PercentileCase &c, std::ostream *os)
{
    *os << c.title;
}

class Percentile : public testing::TestWithParam<PercentileCase> {};

TEST_P(Percentile, IsTheSortedValueNearestItsPlace)
{
    EXPECT_DOUBLE_EQ(bench::percentile(GetParam().values, GetParam().p), GetParam().value);
}

// Eleven values 0..10 put the percentile p at index 10 p; 2000, the resamples' number, at 1999 p.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Statistics, Percentile, testing::Values(
    PercentileCase{"the 0th percentile is the least value",                          {30, 10, 20},              0,     10  },
    PercentileCase{"the 100th percentile is the greatest value",                     {30, 10, 20},              1,     30  },
    PercentileCase{"the 50th percentile of three values is the middle one",          {30, 10, 20},              0.5,   20  },
    PercentileCase{"a place of exactly one half rounds up",                          {50, 0, 40, 10, 30, 20},   0.5,   30  },
    PercentileCase{"the 2.5th percentile of eleven values rounds 0.25 down",         {5, 10, 0, 3, 8, 1, 9, 2, 7, 4, 6}, 0.025, 0 },
    PercentileCase{"the 97.5th percentile of eleven values rounds 9.75 up",          {5, 10, 0, 3, 8, 1, 9, 2, 7, 4, 6}, 0.975, 10},
    PercentileCase{"the 2.5th percentile of 2000 values is the 51st smallest",       oneTo(2000),               0.025, 51  },
    PercentileCase{"the 97.5th percentile of 2000 values is the 1950th smallest",    oneTo(2000),               0.975, 1950}
), ByTitle());
// clang-format on

struct RatioCase {
    const char *title;
    std::vector<double> numerator;
    std::vector<double> denominator;
    bench::Ratio ratio;
};

void PrintTo(const RatioCase &c, std::ostream *os)
{
    *os << c.title;
}

class RatioOfMedians : public testing::TestWithParam<RatioCase> {};

TEST_P(RatioOfMedians, GivesTheRatioAndItsBootstrapRange)
{
    const bench::Ratio ratio = bench::ratioOfMedians(GetParam().numerator, GetParam().denominator);
    EXPECT_DOUBLE_EQ(ratio.value, GetParam().ratio.value);
    EXPECT_DOUBLE_EQ(ratio.low, GetParam().ratio.low);
    EXPECT_DOUBLE_EQ(ratio.high, GetParam().ratio.high);
}

// Where every round holds the same ratio, every resample of whole rounds gives it too, however
// far the rounds lie apart: sides resampled apart would not. Rounds (1, 1), (10, 1) and
// (100, 1000) give 10, where the median of their ratios is 1; a resample holds two of the last
// round, and gives 0.1, with a chance of 7/27, two of the first (1) with 7/27, and else 10: so
// the range runs from 0.1 to 10. The median of 1..11 resampled is 2
// or less with a chance of 0.7 % (6 of 11 draws from the two least), 3 or less with 5.1 %, and
// 9 or more with 5.1 %, 10 or more with 0.7 %: of 2000 resamples the 51st smallest is 3 and the
// 51st greatest 9, each by more than five standard deviations of the counts.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Statistics, RatioOfMedians, testing::Values(
    RatioCase{"rounds twice as long in each round give 2 and no range",           {2, 20000, 200, 2000, 20}, {1, 10000, 100, 1000, 10}, {2, 2, 2}},
    RatioCase{"an even number of rounds in one proportion gives that proportion", {12, 3, 9, 6},             {8, 2, 6, 4},              {1.5, 1.5, 1.5}},
    RatioCase{"one round gives its own ratio",                                    {6},                       {4},                       {1.5, 1.5, 1.5}},
    RatioCase{"the ratio is of the medians, not the median of the rounds' ratios", {1, 10, 100},             {1, 1, 1000},              {10, 0.1, 10}},
    RatioCase{"the range of the median of 1 to 11 over 1 is 3 to 9",              oneTo(11),                 std::vector<double>(11, 1), {6, 3, 9}}
), ByTitle());
// clang-format on

} // namespace
