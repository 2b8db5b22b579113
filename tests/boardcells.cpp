// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// Prints, for every pair, the board cells of its name button and of its symbol button
// ("row column row column"), from the game's own tables, so the end-to-end tests never keep a
// copy of the layout.
#include "layout.h"
#include "pairtable.h"

#include <algorithm>
#include <cstdio>

namespace {

// Every button has exactly one cell; layout.h stops the build otherwise.
const layout::Cell &cellOf(const druv::BoardButton &button)
{
    return *std::ranges::find(layout::Cells, button.controlName, &layout::Cell::control);
}

} // namespace

int main()
{
    for (const druv::ElementPair &pair : druv::pairs()) {
        const layout::Cell &name = cellOf(pair.name);
        const layout::Cell &symbol = cellOf(pair.symbol);
        std::printf("%d %d %d %d\n", name.row, name.column, symbol.row, symbol.column);
    }
}
