// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// The pair table and the rules held to the board as designed (the tests' board.tsv): a name
// moved to another pair, a caption changed or a button lost fails here, in the fast tests.

#include "boarddata.h"
#include "hiddenbuttons.h"
#include "module1.h"
#include "pairtable.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace druv;

namespace {

std::string_view roleName(Role role)
{
    return role == Role::Symbol ? "symbol" : "name";
}

} // namespace

TEST(DesignedBoard, EveryCellNamesAButtonOfThePairTableWithItsCaptionRoleAndCode)
{
    ASSERT_EQ(boarddata::cells().size(), 72u);
    for (const boarddata::Control &cell : boarddata::cells()) {
        const BoardButton *button = findButton(cell.control);
        ASSERT_NE(button, nullptr) << cell.control;
        EXPECT_EQ(button->caption, cell.caption) << cell.control;
        EXPECT_EQ(roleName(button->role), cell.role) << cell.control;
        EXPECT_EQ(button->code, cell.code) << cell.control;
    }
}

TEST(DesignedBoard, EveryButtonOfThePairTableHasExactlyOneCell)
{
    for (const BoardButton *button : buttons()) {
        const auto cells = std::ranges::count(boarddata::cells(), button->controlName,
                                              &boarddata::Control::control);
        EXPECT_EQ(cells, 1) << button->controlName;
    }
}

TEST(DesignedBoard, EveryButtonsPartnerIsTheCellOfTheOtherRoleWithTheSameCode)
{
    for (const boarddata::Control &cell : boarddata::cells()) {
        const BoardButton *button = findButton(cell.control);
        ASSERT_NE(button, nullptr) << cell.control;
        EXPECT_EQ(partner(*button).controlName, boarddata::partner(cell).control) << cell.control;
    }
}

// Clicked as the window reports clicks: each button with the pair code the game gives it.
TEST(DesignedBoard, EachDesignedPairNameThenSymbolHidesExactlyThoseTwo)
{
    Module1 board;
    std::set<std::string> expected;
    for (const auto &[name, symbol] : boarddata::pairs()) {
        const BoardButton *nameButton = findButton(name.control);
        const BoardButton *symbolButton = findButton(symbol.control);
        ASSERT_NE(nameButton, nullptr) << name.control;
        ASSERT_NE(symbolButton, nullptr) << symbol.control;
        board.NameClick(nameButton->code);
        board.SymbolClick(symbolButton->code);
        expected.insert({name.control, symbol.control});
        EXPECT_EQ(hiddenButtons(board), expected) << name.control << " then " << symbol.control;
    }
    EXPECT_EQ(expected.size(), ButtonCount);
}
