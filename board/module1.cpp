// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "module1.h"

#include <array>
#include <utility>

namespace druv {

// Keeps one game's selection and hidden buttons. Click routes by role: a name sets selectedCode,
// and a symbol whose code matches it hides both buttons of that pair.
Module1::Module1() = default;

void Module1::NameClick(PairCode code)
{
    if (findPair(code) != nullptr)
        selectedCode = code;
}

void Module1::SymbolClick(PairCode code)
{
    if (code != selectedCode)
        return;
    const ElementPair *pair = findPair(code);
    // Before the first name click, NoPair equals the selection and gets this far.
    if (pair == nullptr)
        return;
    hide(pair->symbol);
    hide(pair->name);
}

bool Module1::IsVisible(const BoardButton &button) const
{
    const auto index = indexOf(button);
    return index.has_value() && !hidden.test(*index);
}

Hidden Module1::Click(const BoardButton &button)
{
    Hidden gone;
    // partner dereferences its look-up unchecked, so a button outside the table must leave here.
    if (!indexOf(button))
        return gone;
    if (button.role == Role::Name) {
        NameClick(button.code);
        return gone;
    }
    const BoardButton &name = partner(button);
    // Visibility is noted before SymbolClick changes it; a second click on a hidden symbol then
    // returns nothing.
    const std::array asked{
        std::pair{&button, IsVisible(button)},
        std::pair{&name,   IsVisible(name)  },
    };
    SymbolClick(button.code);
    for (const auto &[entry, wasVisible] : asked)
        if (wasVisible && !IsVisible(*entry))
            gone.push_back(*entry);
    return gone;
}

void Module1::hide(const BoardButton &button)
{
    hidden.set(*indexOf(button));
}

} // namespace druv
