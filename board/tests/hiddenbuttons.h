// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef HIDDENBUTTONS_H
#define HIDDENBUTTONS_H

#include "module1.h"

#include <set>
#include <string>

// The control names of the buttons the board no longer shows.
inline std::set<std::string> hiddenButtons(const druv::Module1 &board)
{
    std::set<std::string> hidden;
    for (const druv::BoardButton *button : druv::buttons())
        if (!board.IsVisible(*button))
            hidden.emplace(button->controlName);
    return hidden;
}

#endif // HIDDENBUTTONS_H
