// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef PAIRTABLE_H
#define PAIRTABLE_H

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace druv {

// Identifies one element pair; codes are compared for equality only. 0 is no pair.
using PairCode = std::int16_t;
inline constexpr PairCode NoPair = 0;

enum class Role { Symbol, Name };

struct BoardButton {
    std::string_view controlName;
    std::string_view caption; // UTF-8
    Role role;
    PairCode code;

    friend constexpr bool operator==(const BoardButton &, const BoardButton &) = default;
};

struct ElementPair {
    PairCode code;
    BoardButton symbol;
    BoardButton name;
};

// The board holds this many element pairs, each a symbol button and a name button.
inline constexpr std::size_t PairCount = 36;
inline constexpr std::size_t ButtonCount = 2 * PairCount;

namespace detail {

struct PairRow {
    PairCode code;
    std::string_view symbolControl;
    std::string_view symbolCaption;
    std::string_view nameControl;
    std::string_view nameCaption;
};

// Ordered by pair code. The irregular control names (ar, Ads, Gas, Gallyum, ARsenik) and the
// trailing blank of "Neon " are part of the board and must stay as they are.
// clang-format off
inline constexpr auto PairRows = std::to_array<PairRow>({
    {  1, "H",   "H",  "Hidrojen",       "Hidrojen"        },
    {  2, "He",  "He", "Helyum",         "Helyum"          },
    {  3, "Kr",  "Kr", "Kripton",        "Kripton"         },
    {  4, "Li",  "Li", "Lityum",         "Lityum"          },
    {  5, "Au",  "Au", "Alt\u0131n",     "Alt\u0131n"      },
    {  6, "P",   "P",  "Fosfor",         "Fosfor"          },
    {  7, "Mg",  "Mg", "Magnezyum",      "Magnezyum"       },
    {  8, "Cl",  "Cl", "Klor",           "Klor"            },
    {  9, "Be",  "Be", "Berilyum",       "Berilyum"        },
    { 10, "ar",  "Ar", "Argon",          "Argon"           },
    { 11, "Ti",  "Ti", "Titan",          "Titan"           },
    { 13, "B",   "B",  "Bor",            "Bor"             },
    { 14, "Ne",  "Ne", "Neon",           "Neon "           },
    { 16, "F",   "F",  "Flor",           "Flor"            },
    { 17, "Ra",  "Ra", "Radyum",         "Radyum"          },
    { 18, "Hg",  "Hg", "C\u0131va",      "C\u0131va"       },
    { 19, "Al",  "Al", "Al\u00fcminyum", "Al\u00fcminyum"  },
    { 20, "Ni",  "Ni", "Nikel",          "Nikel"           },
    { 21, "Gas", "Ga", "Gallyum",        "Galyum"          },
    { 23, "N",   "N",  "Azot",           "Azot"            },
    { 24, "Cr",  "Cr", "Krom",           "Krom"            },
    { 25, "Ca",  "Ca", "Kalsiyum",       "Kalsiyum"        },
    { 26, "Ads", "As", "ARsenik",        "Arsenik"         },
    { 27, "Bi",  "Bi", "Bizmut",         "Bizmut"          },
    { 28, "Na",  "Na", "Sodyum",         "Sodyum"          },
    { 29, "Ba",  "Ba", "Baryum",         "Baryum"          },
    { 31, "Fe",  "Fe", "Demir",          "Demir"           },
    { 32, "Cu",  "Cu", "Bak\u0131r",     "Bak\u0131r"      },
    { 33, "Zn",  "Zn", "\u00c7inko",     "\u00c7inko"      },
    { 34, "I",   "I",  "\u0130yot",      "\u0130yot"       },
    { 36, "Pu",  "Pu", "Pl\u00fctonyum", "Pl\u00fctonyum"  },
    {170, "Sb",  "Sb", "Antimon",        "Antimon"         },
    {355, "K",   "K",  "Potasyum",       "Potasyum"        },
    {900, "Pt",  "Pt", "Platin",         "Platin"          },
    {901, "S",   "S",  "K\u00fck\u00fcrt", "K\u00fck\u00fcrt" },
    {998, "Ag",  "Ag", "G\u00fcm\u00fc\u015f", "G\u00fcm\u00fc\u015f" },
});
// clang-format on

consteval std::array<ElementPair, PairRows.size()> makePairs()
{
    std::array<ElementPair, PairRows.size()> pairs{};
    for (std::size_t i = 0; i < PairRows.size(); ++i) {
        const PairRow &row = PairRows[i];
        pairs[i] = {
            row.code,
            {row.symbolControl, row.symbolCaption, Role::Symbol, row.code},
            {row.nameControl,   row.nameCaption,   Role::Name,   row.code}
        };
    }
    return pairs;
}

} // namespace detail

using PairTable = std::array<ElementPair, PairCount>;

static_assert(detail::PairRows.size() == PairCount, "the pair table lacks or adds a row");
static_assert(std::ranges::is_sorted(detail::PairRows, {}, &detail::PairRow::code));

namespace detail {

inline constexpr PairTable Pairs = makePairs();

consteval std::array<const BoardButton *, ButtonCount> makeButtons()
{
    std::array<const BoardButton *, ButtonCount> buttons{};
    for (std::size_t i = 0; i < PairCount; ++i) {
        buttons[2 * i] = &Pairs[i].symbol;
        buttons[2 * i + 1] = &Pairs[i].name;
    }
    return buttons;
}

inline constexpr std::array<const BoardButton *, ButtonCount> Buttons = makeButtons();

} // namespace detail

// All look-ups below are read-only and need no set-up: the table is a compile-time constant.

// The 36 pairs in pair-code order.
constexpr const PairTable &pairs()
{
    return detail::Pairs;
}

// The 72 buttons pair by pair, symbol button first; a button's position here is its board index.
constexpr const std::array<const BoardButton *, ButtonCount> &buttons()
{
    return detail::Buttons;
}

// The button whose control name is exactly controlName (letter case counts), or nullptr.
constexpr const BoardButton *findButton(std::string_view controlName)
{
    const auto it = std::ranges::find(detail::Buttons, controlName, &BoardButton::controlName);
    return it == detail::Buttons.end() ? nullptr : *it;
}

// The pair with this code, or nullptr for NoPair and for any code that is not in the table.
constexpr const ElementPair *findPair(PairCode code)
{
    const auto it = std::ranges::find(detail::Pairs, code, &ElementPair::code);
    return it == detail::Pairs.end() ? nullptr : &*it;
}

// The board index of a table button (its position in buttons()), or nothing for a button that
// matches no table entry.
constexpr std::optional<std::size_t> indexOf(const BoardButton &button)
{
    const ElementPair *pair = findPair(button.code);
    if (pair == nullptr)
        return std::nullopt;
    const bool isName = button.role == Role::Name;
    if ((isName ? pair->name : pair->symbol) != button)
        return std::nullopt;
    return 2 * static_cast<std::size_t>(pair - detail::Pairs.data()) + (isName ? 1 : 0);
}

// The other button of the same pair. Needs a button of this table.
constexpr const BoardButton &partner(const BoardButton &button)
{
    const ElementPair &pair = *findPair(button.code);
    return button.role == Role::Symbol ? pair.name : pair.symbol;
}

} // namespace druv

#endif // PAIRTABLE_H
