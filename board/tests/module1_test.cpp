// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "hiddenbuttons.h"
#include "module1.h"

#include "testname.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace druv;

namespace {

// One case of rules_cases.tsv.
struct RulesCase {
    // ByTitle turns the title into the test's name, so two titles may not fold to the same letters
    // and digits: GoogleTest wants each name in a suite once.
    std::string title;
    std::vector<std::string> clicks;
    // In the order the clicks take the buttons away, since the test compares it as a list as well
    // as a set.
    std::vector<std::string> hidden;
    PairCode selected = NoPair;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failing case is reported by
// its title rather than as raw bytes.
void PrintTo(const RulesCase &c, std::ostream *os)
{
    *os << c.title;
}

// Aborts instead of recording a test failure because the table is read while the suite is being
// registered, before any test runs.
[[noreturn]] void brokenTable(const std::string &why)
{
    std::fprintf(stderr, "%s: %s\n", DRUV_RULES_CASES_TSV, why.c_str());
    std::abort();
}

std::vector<std::string> split(const std::string &text, char by)
{
    std::vector<std::string> parts;
    std::istringstream in(text);
    // Empty pieces count only between tabs, where dropping one would shift the later columns;
    // doubled blanks in a list of clicks leave no empty click. getline yields nothing after a
    // final tab, so a row whose last field is blank has three fields and is rejected.
    for (std::string part; std::getline(in, part, by);)
        if (!part.empty() || by == '\t')
            parts.push_back(part);
    return parts;
}

std::vector<RulesCase> rulesCases()
{
    std::ifstream in(DRUV_RULES_CASES_TSV);
    if (!in)
        brokenTable("cannot be read");
    std::vector<RulesCase> cases;
    bool header = true;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.front() == '#')
            continue;
        const std::vector<std::string> fields = split(line, '\t');
        if (header) {
            if (fields != std::vector<std::string>{"case", "clicks", "hidden", "selected"})
                brokenTable("the first row must be: case clicks hidden selected");
            header = false;
            continue;
        }
        if (fields.size() != 4)
            brokenTable("not four fields: " + line);
        RulesCase c{fields[0], split(fields[1], ' '), {}, PairCode(std::stoi(fields[3]))};
        // A lone "-" means that nothing is hidden and leaves the list empty; split would otherwise
        // give a button named "-".
        if (fields[2] != "-")
            c.hidden = split(fields[2], ' ');
        cases.push_back(std::move(c));
    }
    // A table with only its header would otherwise leave the suite without a single test, and
    // nothing would fail.
    if (cases.empty())
        brokenTable("holds no case");
    return cases;
}

// A call of the rules with a raw code, as written in the table: NameClick(code) or
// SymbolClick(code); nothing for a control name.
std::optional<std::pair<Role, PairCode>> rawCall(const std::string &click)
{
    // For "NameClick(12)" the lead is cut off, leaving "12)"; stoi stops at the bracket and gives
    // 12.
    for (const auto &[role, lead] : {
             std::pair{Role::Name,   std::string("NameClick(")  },
             std::pair{Role::Symbol, std::string("SymbolClick(")}
    })
        if (click.starts_with(lead) && click.ends_with(")"))
            return std::pair{role, PairCode(std::stoi(click.substr(lead.size())))};
    return std::nullopt;
}

class Rules : public testing::TestWithParam<RulesCase> {};

} // namespace

TEST(Module1, StartsWithNothingSelectedAndEveryButtonVisible)
{
    const Module1 board;
    EXPECT_EQ(board.SelectedCode(), NoPair);
    for (const BoardButton *button : buttons())
        EXPECT_TRUE(board.IsVisible(*button)) << button->controlName;
}

// Clicks go through Click, as the front ends send them; what it returns is what they hide.
TEST_P(Rules, HideWhatTheDesignSaysInTheOrderItSays)
{
    Module1 board;
    std::vector<std::string> hidden;
    for (const std::string &click : GetParam().clicks) {
        // Raw calls add nothing to the ordered list, so a button hidden by one shows up only in
        // the check of the board's state below.
        if (const auto raw = rawCall(click)) {
            if (raw->first == Role::Name)
                board.NameClick(raw->second);
            else
                board.SymbolClick(raw->second);
            continue;
        }
        const BoardButton *button = findButton(click);
        ASSERT_NE(button, nullptr) << click;
        for (const BoardButton *gone : board.Click(*button))
            hidden.emplace_back(gone->controlName);
    }
    EXPECT_EQ(hidden, GetParam().hidden);
    // Asks the board itself, so a button hidden without being returned by Click is caught too.
    EXPECT_EQ(hiddenButtons(board),
              std::set<std::string>(GetParam().hidden.begin(), GetParam().hidden.end()));
    EXPECT_EQ(board.SelectedCode(), GetParam().selected);
}

INSTANTIATE_TEST_SUITE_P(Module1, Rules, testing::ValuesIn(rulesCases()), ByTitle());

TEST(Module1, FullGameUncoversTheWholeBoardPairByPair)
{
    std::vector<const ElementPair *> order;
    for (const ElementPair &pair : pairs())
        order.push_back(&pair);
    // The fixed seed repeats the same order on every run with a given standard library, so a
    // failure can be reproduced.
    std::ranges::shuffle(order, std::mt19937(1254));

    Module1 board;
    std::set<std::string> expected;
    // The first pair borrows the last one's symbol and each later pair borrows the first one's, so
    // the wrong code never equals the right one. From the second round on, that wrong symbol is
    // already hidden.
    for (const ElementPair *pair : order) {
        // A wrong symbol first: it must never cost the player anything.
        const ElementPair &other = order.front() == pair ? *order.back() : *order.front();
        board.NameClick(pair->code);
        board.SymbolClick(other.code);
        EXPECT_EQ(hiddenButtons(board), expected);

        // There is no second NameClick, so this hit also proves that the wrong symbol left the
        // selection alone.
        board.SymbolClick(pair->code);
        expected.emplace(pair->symbol.controlName);
        expected.emplace(pair->name.controlName);
        ASSERT_EQ(hiddenButtons(board), expected) << pair->code;
    }
    EXPECT_EQ(expected.size(), ButtonCount);
    // A hit does not clear the selection: the last name clicked stays selected after its pair has
    // gone.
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

    // Made after the other board has been played, so state shared between boards would show here.
    const Module1 fresh;
    EXPECT_EQ(fresh.SelectedCode(), NoPair);
    EXPECT_TRUE(fresh.IsVisible(*findButton("He")));
    EXPECT_FALSE(played.IsVisible(*findButton("He")));
}

TEST(Module1, ButtonNotInTheTableIsNeverVisible)
{
    const Module1 board;
    EXPECT_FALSE(board.IsVisible(BoardButton{"Xx", "Xx", Role::Symbol, 999}));
    // He is in the table as a symbol; the right control name and code do not make up for the wrong
    // role.
    EXPECT_FALSE(board.IsVisible(BoardButton{"He", "He", Role::Name, 2}));
}

TEST(Module1, ClickOnAButtonNotInTheTableChangesNothing)
{
    Module1 board;
    // Selects code 2 first, so that a stray click has something to disturb. If only role and code
    // counted, the Helyum click below would complete pair 2, and the Hidrojen click would move the
    // selection to 3.
    board.NameClick(2);
    EXPECT_TRUE(board.Click(BoardButton{"Xx", "Xx", Role::Symbol, 999}).empty());
    EXPECT_TRUE(board.Click(BoardButton{"Helyum", "Helyum", Role::Symbol, 2}).empty());
    EXPECT_TRUE(board.Click(BoardButton{"Hidrojen", "Hidrojen", Role::Name, 3}).empty());
    EXPECT_EQ(board.SelectedCode(), 2);
    EXPECT_TRUE(hiddenButtons(board).empty());
}
