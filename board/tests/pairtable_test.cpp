// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "pairtable.h"
#include "testname.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

using namespace druv;

namespace {

// Enough of UTF-8 to check which code points the captions hold; any malformed byte fails the test.
std::u32string decodeUtf8(std::string_view text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length: 0xC4 >> 5 is 6, so two bytes. Stray
        // continuation bytes and the leads of four-byte sequences give 0 and fail, as does a
        // sequence running past the end of the text.
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xe ? 3 : 0;
        if (length == 0 || i + length > text.size()) {
            ADD_FAILURE() << "not UTF-8: " << text;
            return out;
        }
        // Drops the length bits of the lead; each continuation byte then adds six bits. For C4 B1
        // that is 4, then (4 << 6) | 0x31 = 0x131, the dotless i.
        char32_t cp = length == 1 ? lead : lead & (length == 2 ? 0x1f : 0x0f);
        for (int k = 1; k < length; ++k) {
            const auto cont = static_cast<unsigned char>(text[i + k]);
            if ((cont >> 6) != 0x2) {
                ADD_FAILURE() << "not UTF-8: " << text;
                return out;
            }
            cp = (cp << 6) | (cont & 0x3f);
        }
        out.push_back(cp);
        i += length;
    }
    return out;
}

std::string asciiLower(std::string_view text)
{
    std::string out(text);
    // The lambda takes unsigned char because tolower is undefined for negative values, which the
    // bytes of UTF-8 letters are where char is signed. In the default "C" locale those bytes stay
    // as they are.
    std::ranges::transform(out, out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

} // namespace

TEST(PairTable, EveryCodeHasExactlyOneSymbolButtonAndOneNameButton)
{
    for (const ElementPair &pair : pairs()) {
        // Counts over the flat button list rather than the pair itself, so a code used by two
        // pairs gives 2 and fails.
        const auto ofRole = [&](Role role) {
            return std::ranges::count_if(buttons(), [&](const BoardButton *b) {
                return b->code == pair.code && b->role == role;
            });
        };
        EXPECT_EQ(ofRole(Role::Symbol), 1) << pair.code;
        EXPECT_EQ(ofRole(Role::Name), 1) << pair.code;
        EXPECT_EQ(pair.symbol.role, Role::Symbol);
        EXPECT_EQ(pair.name.role, Role::Name);
        EXPECT_EQ(pair.symbol.code, pair.code);
        EXPECT_EQ(pair.name.code, pair.code);
        // Compares addresses: the lookup must hand out the table's own entry, not an equal one
        // elsewhere.
        EXPECT_EQ(findPair(pair.code), &pair);
    }
}

TEST(PairTable, CodesAreOneToThirtySixWithGapsPlusFiveLargeOnes)
{
    // 36 codes less the 5 gaps leave 31, and the 5 large ones bring that back to 36 pairs, hence
    // 72 buttons. The vectors are compared in order, so the table must also stay sorted by code.
    std::vector<PairCode> expected;
    for (PairCode c = 1; c <= 36; ++c)
        if (c != 12 && c != 15 && c != 22 && c != 30 && c != 35)
            expected.push_back(c);
    expected.insert(expected.end(), {170, 355, 900, 901, 998});

    std::vector<PairCode> actual;
    for (const ElementPair &pair : pairs())
        actual.push_back(pair.code);
    EXPECT_EQ(actual, expected);
}

class CodeOfNoPair : public testing::TestWithParam<int> {};

TEST_P(CodeOfNoPair, FindsNoPair)
{
    EXPECT_EQ(findPair(static_cast<PairCode>(GetParam())), nullptr);
}

// The values are zero, the five gaps, the neighbours of the valid codes (37 after 36, 169 before
// 170, 999 after 998), and negative and extreme 16-bit numbers, for a lookup that might index or
// search past its ends.
INSTANTIATE_TEST_SUITE_P(PairTable, CodeOfNoPair,
                         testing::Values(0, 12, 15, 22, 30, 35, 37, 169, 999, -1, -2, 32767,
                                         -32768),
                         [](const testing::TestParamInfo<int> &info) {
                             // Test names cannot hold a minus sign, so -1 becomes "code_minus_1",
                             // which also keeps it apart from a code of 1.
                             const int code = info.param;
                             return code < 0 ? "code_minus_" + std::to_string(-code)
                                             : "code_" + std::to_string(code);
                         });

TEST(PairTable, ButtonsComePairByPairSymbolFirst)
{
    // An ASSERT, because the loops below index the list and must not run on a shorter one.
    ASSERT_EQ(buttons().size(), 72u);
    for (std::size_t i = 0; i < pairs().size(); ++i) {
        // Pair i fills places 2i and 2i + 1, so pair 3 has its symbol at 6 and its name at 7. The
        // addresses must match: the list points into the pair table and holds no copies.
        EXPECT_EQ(buttons()[2 * i], &pairs()[i].symbol);
        EXPECT_EQ(buttons()[2 * i + 1], &pairs()[i].name);
    }
    // indexOf must undo the list's own indexing, so that a button's index and its place in
    // buttons() are interchangeable.
    for (std::size_t i = 0; i < buttons().size(); ++i)
        EXPECT_EQ(indexOf(*buttons()[i]), i);
}

TEST(PairTable, PartnerOfPartnerIsTheButtonItself)
{
    for (const BoardButton *button : buttons()) {
        const BoardButton &other = partner(*button);
        EXPECT_NE(&other, button);
        EXPECT_EQ(other.code, button->code);
        EXPECT_NE(other.role, button->role);
        // Compares addresses, so going to the partner and back must end at the very same table
        // entry, not merely at one with equal fields.
        EXPECT_EQ(&partner(other), button) << button->controlName;
    }
}

TEST(PairTable, ControlNamesAreUniqueAlsoIgnoringLetterCase)
{
    std::set<std::string> folded;
    // insert reports false when the folded name is already there, so the second button of a clash
    // is the one named in the failure. Only ASCII letters fold: names that differ just in the case
    // of a Turkish letter would pass as different.
    for (const BoardButton *button : buttons())
        EXPECT_TRUE(folded.insert(asciiLower(button->controlName)).second) << button->controlName;
}

TEST(PairTable, CaptionsAreUnique)
{
    std::set<std::string_view> seen;
    // Captions are compared byte for byte, blanks included, so "Neon " and "Neon" would count as
    // two.
    for (const BoardButton *button : buttons())
        EXPECT_TRUE(seen.insert(button->caption).second) << button->caption;
}

TEST(PairTable, EveryControlNameFindsItsOwnButton)
{
    for (const BoardButton *button : buttons())
        EXPECT_EQ(findButton(button->controlName), button);
}

TEST(PairTable, LookupByControlNameIsExactIncludingLetterCase)
{
    // The misses include names in the wrong case, captions that differ from their control names
    // ("As", whose control is "Ads"), ASCII spellings of Turkish names ("Altin"), and the empty
    // string.
    for (std::string_view miss : {"he", "HE", "AR", "Ar", "ads", "As", "Ga", "gas", "Arsenik",
                                  "arsenik", "Galyum", "Neon ", "", "Xx", "Altin", "Iyot"})
        EXPECT_EQ(findButton(miss), nullptr) << '"' << miss << '"';
}

// A button whose caption differs from its control name. These rows pin both spellings, so that
// tidying one to match the other fails a test.
struct Irregular {
    std::string_view control;
    std::string_view caption;
    Role role;
    PairCode code;
};

class IrregularButton : public testing::TestWithParam<Irregular> {};

TEST_P(IrregularButton, KeepsItsOwnControlNameAndCaption)
{
    const Irregular &row = GetParam();
    const BoardButton *button = findButton(row.control);
    ASSERT_NE(button, nullptr) << row.control;
    EXPECT_EQ(button->caption, row.caption);
    EXPECT_EQ(button->role, row.role);
    EXPECT_EQ(button->code, row.code);
}

INSTANTIATE_TEST_SUITE_P(PairTable, IrregularButton,
                         testing::Values(Irregular{"ar", "Ar", Role::Symbol, 10},
                                         Irregular{"Ads", "As", Role::Symbol, 26},
                                         Irregular{"Gas", "Ga", Role::Symbol, 21},
                                         Irregular{"Gallyum", "Galyum", Role::Name, 21},
                                         Irregular{"ARsenik", "Arsenik", Role::Name, 26},
                                         Irregular{"Neon", "Neon ", Role::Name, 14}),
                         [](const testing::TestParamInfo<Irregular> &info) {
                             // These control names are plain ASCII letters, so testName returns
                             // them unchanged; any other character would become '_'.
                             return testName(info.param.control);
                         });

TEST(PairTable, OnlyTheIrregularButtonsHaveCaptionsUnlikeTheirNames)
{
    // Must list the same controls as the IrregularButton rows above. The check works both ways: a
    // new mismatch fails, and so does a listed button whose caption has come to equal its name.
    const std::set<std::string_view> irregular{"ar", "Ads", "Gas", "Gallyum", "ARsenik", "Neon"};
    for (const BoardButton *button : buttons())
        EXPECT_EQ(button->caption != button->controlName, irregular.contains(button->controlName))
            << button->controlName;
}

// The title is in ASCII because it becomes the test name. The control is UTF-8 for the lookup,
// while the expected caption is given in code points, so the stored bytes are decoded before they
// are compared.
struct TurkishCaption {
    std::string_view title;
    std::string_view control;
    std::u32string_view codePoints;
};

class TurkishLetters : public testing::TestWithParam<TurkishCaption> {};

TEST_P(TurkishLetters, AreStoredAsTheRightCodePoints)
{
    const BoardButton *button = findButton(GetParam().control);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(decodeUtf8(button->caption), GetParam().codePoints);
}

// Written with escapes so that a wrongly saved source file cannot make the expectation agree.
// clang-format off
INSTANTIATE_TEST_SUITE_P(PairTable, TurkishLetters, testing::Values(
    TurkishCaption{"Civa with a dotless i",               "C\u0131va",             U"C\u0131va"},
    TurkishCaption{"Bakir with a dotless i",              "Bak\u0131r",            U"Bak\u0131r"},
    TurkishCaption{"Altin with a dotless i",              "Alt\u0131n",            U"Alt\u0131n"},
    TurkishCaption{"Iyot with a dotted capital I",        "\u0130yot",             U"\u0130yot"},
    TurkishCaption{"Cinko with a capital C cedilla",      "\u00c7inko",            U"\u00c7inko"},
    TurkishCaption{"Gumus with u umlauts and s cedilla",  "G\u00fcm\u00fc\u015f",  U"G\u00fcm\u00fc\u015f"},
    TurkishCaption{"Kukurt with u umlauts",               "K\u00fck\u00fcrt",      U"K\u00fck\u00fcrt"},
    TurkishCaption{"Aluminyum with a u umlaut",           "Al\u00fcminyum",        U"Al\u00fcminyum"},
    TurkishCaption{"Plutonyum with a u umlaut",           "Pl\u00fctonyum",        U"Pl\u00fctonyum"},
    TurkishCaption{"Neon with a trailing space",          "Neon",                  U"Neon "}
), ByTitle());
// clang-format on

TEST(PairTable, CaptionsUseOnlyLettersOfTheTurkishCodePage)
{
    // Windows-1254 holds ASCII plus, among others, these; nothing else may slip into a caption.
    const std::u32string_view turkish = U"\u00c7\u00e7\u011e\u011f\u0130\u0131\u00d6\u00f6\u015e"
                                        U"\u015f\u00dc\u00fc";
    // A caption with U+00E2, say, fails here: it is above ASCII and not in the list. The failure
    // gives the control and the code point in hex, since the character itself may not be readable
    // in a log.
    for (const BoardButton *button : buttons())
        for (char32_t cp : decodeUtf8(button->caption))
            EXPECT_TRUE(cp < 0x80 || turkish.find(cp) != std::u32string_view::npos)
                << button->controlName << " U+" << std::hex << static_cast<unsigned>(cp);
}

TEST(PairTable, ButtonNotInTheTableHasNoBoardIndex)
{
    // The stray buttons below differ from the real He in one field each (role, code, then
    // caption), apart from the wholly unknown Xx. All four fields must match for a button to have
    // an index.
    const BoardButton &he = *findButton("He");
    EXPECT_FALSE(indexOf(BoardButton{"He", "He", Role::Name, 2}).has_value());
    EXPECT_FALSE(indexOf(BoardButton{"He", "He", Role::Symbol, 1}).has_value());
    EXPECT_FALSE(indexOf(BoardButton{"Xx", "Xx", Role::Symbol, 999}).has_value());
    EXPECT_FALSE(indexOf(BoardButton{"He", "HE", Role::Symbol, 2}).has_value());
    // A copy at another address gets the same index, so buttons are matched by their contents and
    // callers need not hold the table's own object.
    EXPECT_EQ(indexOf(BoardButton{he}), indexOf(he));
}
