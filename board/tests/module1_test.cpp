// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hiddenbuttons.h"
#include "module1.h"

#include "testname.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace druv;

namespace {

struct Click {
    Role role;
    PairCode code;
};

// A click on the board button with this control name, as the window would report it.
Click on(std::string_view controlName)
{
    const BoardButton *button = findButton(controlName);
    if (button == nullptr)
        throw std::invalid_argument(std::string(controlName));
    return {button->role, button->code};
}

// Calls that the window never makes, with codes straight from the caller.
Click rawName(PairCode code)
{
    return {Role::Name, code};
}
Click rawSymbol(PairCode code)
{
    return {Role::Symbol, code};
}

void apply(Module1 &board, const Click &click)
{
    if (click.role == Role::Name)
        board.NameClick(click.code);
    else
        board.SymbolClick(click.code);
}

struct Sequence {
    std::string title;
    std::vector<Click> clicks;
    std::set<std::string> hidden;
    PairCode selected;
};

void PrintTo(const Sequence &s, std::ostream *os)
{
    *os << s.title;
}

class ClickSequence : public testing::TestWithParam<Sequence> {};

} // namespace

TEST(Module1, StartsWithNothingSelectedAndEveryButtonVisible)
{
    const Module1 board;
    EXPECT_EQ(board.SelectedCode(), NoPair);
    for (const BoardButton *button : buttons())
        EXPECT_TRUE(board.IsVisible(*button)) << button->controlName;
}

TEST_P(ClickSequence, HidesExactlyTheMatchedPairs)
{
    Module1 board;
    for (const Click &click : GetParam().clicks)
        apply(board, click);
    EXPECT_EQ(hiddenButtons(board), GetParam().hidden);
    EXPECT_EQ(board.SelectedCode(), GetParam().selected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Module1, ClickSequence, testing::Values(
    Sequence{"symbol before any name",        {on("He")},                               {},                   0},
    Sequence{"name then its symbol",          {on("Helyum"), on("He")},                 {"He", "Helyum"},     2},
    Sequence{"name then a wrong symbol",      {on("Helyum"), on("H")},                  {},                   2},
    Sequence{"wrong symbol then right one",   {on("Helyum"), on("H"), on("He")},        {"He", "Helyum"},     2},
    Sequence{"second name replaces first",    {on("Helyum"), on("Hidrojen"), on("He")}, {},                   1},
    Sequence{"replaced selection matches",    {on("Helyum"), on("Hidrojen"), on("H")},  {"H", "Hidrojen"},    1},
    Sequence{"symbol then its name",          {on("He"), on("Helyum")},                 {},                   2},
    Sequence{"symbol, name, symbol again",    {on("He"), on("Helyum"), on("He")},       {"He", "Helyum"},     2},
    Sequence{"same name twice",               {on("Helyum"), on("Helyum"), on("He")},   {"He", "Helyum"},     2},
    Sequence{"two names never match",         {on("Helyum"), on("Hidrojen")},           {},                   1},
    Sequence{"match then another symbol",     {on("Helyum"), on("He"), on("H")},        {"He", "Helyum"},     2},
    Sequence{"two matches in a row",          {on("Helyum"), on("He"), on("Hidrojen"), on("H")},
                                              {"He", "Helyum", "H", "Hidrojen"},        1},
    Sequence{"irregular names Ga",            {on("Gallyum"), on("Gas")},               {"Gas", "Gallyum"},   21},
    Sequence{"irregular names As",            {on("ARsenik"), on("Ads")},               {"Ads", "ARsenik"},   26},
    Sequence{"irregular name Ar",             {on("Argon"), on("ar")},                  {"ar", "Argon"},      10},
    Sequence{"large code 170",                {on("Antimon"), on("Sb")},                {"Sb", "Antimon"},    170},
    Sequence{"large code 355",                {on("Potasyum"), on("K")},                {"K", "Potasyum"},    355},
    Sequence{"large code 900",                {on("Platin"), on("Pt")},                 {"Pt", "Platin"},     900},
    Sequence{"large code 901",                {on("K\u00fck\u00fcrt"), on("S")},        {"S", "K\u00fck\u00fcrt"}, 901},
    Sequence{"large code 998",                {on("G\u00fcm\u00fc\u015f"), on("Ag")},   {"Ag", "G\u00fcm\u00fc\u015f"}, 998},
    Sequence{"900 is not 901",                {on("Platin"), on("S")},                  {},                   900},
    Sequence{"code 999 selects and matches nothing", {rawName(999), rawSymbol(999)},    {},                   0},
    Sequence{"code 0 matches nothing",        {rawName(0), rawSymbol(0)},               {},                   0},
    Sequence{"absent code 12",                {rawName(12), rawSymbol(12)},             {},                   0},
    Sequence{"negative code",                 {rawName(-1), rawSymbol(-1)},             {},                   0},
    Sequence{"absent code keeps selection",   {on("Helyum"), rawName(999), on("He")},   {"He", "Helyum"},     2},
    Sequence{"symbol of matched pair again",  {on("Helyum"), on("He"), rawSymbol(2)},   {"He", "Helyum"},     2}
), ByTitle());
// clang-format on

TEST(Module1, FullGameUncoversTheWholeBoardPairByPair)
{
    std::vector<const ElementPair *> order;
    for (const ElementPair &pair : pairs())
        order.push_back(&pair);
    std::ranges::shuffle(order, std::mt19937(1254));

    Module1 board;
    std::set<std::string> expected;
    for (const ElementPair *pair : order) {
        // A wrong symbol first: it must never cost the player anything.
        const ElementPair &other = order.front() == pair ? *order.back() : *order.front();
        board.NameClick(pair->code);
        board.SymbolClick(other.code);
        EXPECT_EQ(hiddenButtons(board), expected);

        board.SymbolClick(pair->code);
        expected.emplace(pair->symbol.controlName);
        expected.emplace(pair->name.controlName);
        ASSERT_EQ(hiddenButtons(board), expected) << pair->code;
    }
    EXPECT_EQ(expected.size(), ButtonCount);
    EXPECT_EQ(board.SelectedCode(), order.back()->code);

    // Nothing brings a button back once the board is empty.
    for (const ElementPair &pair : pairs()) {
        board.NameClick(pair.code);
        board.SymbolClick(pair.code);
    }
    EXPECT_EQ(hiddenButtons(board).size(), ButtonCount);
}

TEST(Module1, EachBoardIsIndependentOfTheOthers)
{
    Module1 played;
    played.NameClick(2);
    played.SymbolClick(2);

    const Module1 fresh;
    EXPECT_EQ(fresh.SelectedCode(), NoPair);
    EXPECT_TRUE(fresh.IsVisible(*findButton("He")));
    EXPECT_FALSE(played.IsVisible(*findButton("He")));
}

TEST(Module1, ButtonNotInTheTableIsNeverVisible)
{
    const Module1 board;
    EXPECT_FALSE(board.IsVisible(BoardButton{"Xx", "Xx", Role::Symbol, 999}));
    EXPECT_FALSE(board.IsVisible(BoardButton{"He", "He", Role::Name, 2}));
}
