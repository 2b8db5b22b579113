// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef MODULE1_H
#define MODULE1_H

#include "pairtable.h"

#include <array>
#include <bitset>
#include <cstddef>

namespace druv {

// The buttons one click took off the board, in the order they went: at most a symbol button and
// then its partner.
class Hidden {
public:
    const BoardButton *const *begin() const { return buttons.data(); }
    const BoardButton *const *end() const { return buttons.data() + count; }
    std::size_t size() const { return count; }
    bool empty() const { return count == 0; }

    void push_back(const BoardButton &button) { buttons[count++] = &button; }

private:
    std::array<const BoardButton *, 2> buttons{};
    std::size_t count = 0;
};

// The whole state of one game: the pair code of the name clicked last and which of the 72 buttons
// are still on the board. The program keeps one for its whole run; each new one is a fresh board.
class Module1 {
public:
    // Starts a full board: SelectedCode() is NoPair and all 72 buttons are visible.
    Module1();

    // The pair code of the name button clicked last, NoPair before the first name click.
    PairCode SelectedCode() const { return selectedCode; }

    // A name button of pair `code` was clicked: it becomes the selection, replacing any earlier
    // one. A code of no pair (NoPair included) changes nothing.
    void NameClick(PairCode code);

    // A symbol button of pair `code` was clicked: if that pair is the selection, hides the symbol
    // button and then the name button of the pair; otherwise changes nothing. The selection is
    // kept either way. A code of no pair changes nothing.
    void SymbolClick(PairCode code);

    // Whether a button is still on the board. Hidden buttons never come back; a button that is not
    // in the table is never on the board.
    bool IsVisible(const BoardButton &button) const;

    // The board button `button` was clicked, as a front end reports it: a name button goes to
    // NameClick, a symbol button to SymbolClick, and then the symbol button and its partner are
    // asked about with IsVisible. Returns those of the two that the click hid, the symbol first;
    // a button hidden before the click is not returned again. A button that is not in the table
    // changes nothing.
    Hidden Click(const BoardButton &button);

private:
    void hide(const BoardButton &button);

    PairCode selectedCode = NoPair;
    std::bitset<ButtonCount> hidden;
};

} // namespace druv

#endif // MODULE1_H
