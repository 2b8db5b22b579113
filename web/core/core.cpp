// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// The board as a WebAssembly reactor: the page calls _initialize once, then these plain C
// functions. Every figure and word the page shows comes from here, read from the board's own
// headers, as the desktop window reads them. What each number passed means is generated from
// interface.tsv, as are the page's constants.

#include "aboutmessage.h"
#include "colours.h"
#include "coreinterface.h"
#include "layout.h"
#include "module1.h"
#include "pairtable.h"
#include "words.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

#define DRUV_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

using namespace coreinterface;

druv::Module1 board;
// What the last click hid, for druv_hidden.
druv::Hidden lastHidden;

const druv::BoardButton *button(int index)
{
    return index >= 0 && std::size_t(index) < druv::ButtonCount
               ? druv::buttons()[std::size_t(index)]
               : nullptr;
}

const layout::Cell *cell(int index)
{
    return index >= 0 && std::size_t(index) < layout::Cells.size()
               ? &layout::Cells[std::size_t(index)]
               : nullptr;
}

std::string_view text(int which, int index)
{
    const druv::BoardButton *b = button(index);
    switch (Text(which)) {
    case Text::ControlName:
        return b != nullptr ? b->controlName : std::string_view{};
    case Text::Caption:
        return b != nullptr ? b->caption : std::string_view{};
    case Text::WindowCaption:
        return words::WindowCaption;
    case Text::LabelCaption:
        return words::LabelCaption;
    case Text::AboutCaption:
        return words::AboutCaption;
    case Text::AboutTitle:
        return words::AboutTitle;
    case Text::AboutMessage:
        return about::Message;
    case Text::SymbolRole:
        return words::SymbolRole;
    case Text::NameRole:
        return words::NameRole;
    case Text::Description:
        return words::Description;
    }
    return {};
}

// Places after the cells are numbered on from the number of cells.
int placeAfterCells(Place place)
{
    return int(layout::Cells.size()) + int(place);
}

layout::Rect rect(int place)
{
    if (const layout::Cell *c = cell(place))
        return layout::cellRect(c->row, c->column);
    if (place == placeAfterCells(Place::Label))
        return layout::LabelRect;
    if (place == placeAfterCells(Place::About))
        return layout::AboutRect;
    if (place == placeAfterCells(Place::Client))
        return {0, 0, layout::ClientWidth, layout::ClientHeight};
    return {};
}

std::uint32_t colour(int which)
{
    switch (Colour(which)) {
    case Colour::Face:
        return colours::BoardFace;
    case Colour::Back:
        return colours::WindowBack;
    case Colour::BevelEdge:
        return colours::BevelEdge;
    case Colour::BevelShadow:
        return colours::BevelShadow;
    case Colour::BevelLight:
        return colours::BevelLight;
    case Colour::PortraitPatch:
        return colours::PortraitPatch;
    }
    return 0;
}

double fontPoints(int which)
{
    switch (Font(which)) {
    case Font::Board:
        return layout::BoardFontPoints;
    case Font::Label:
        return layout::LabelFontPoints;
    case Font::Default:
        return layout::DefaultFontPoints;
    }
    return 0;
}

} // namespace

// Board indices run over the 72 buttons pair by pair, symbol first; cell indices over the grid
// in reading order. A number out of range reads as nothing (0, an empty text, no button).

// Starts a new game: nothing selected, all 72 buttons on the board.
DRUV_EXPORT(druv_new_game) void druvNewGame()
{
    board = druv::Module1();
    lastHidden = druv::Hidden();
}

// The button with board index i was clicked: plays the click by the board's rules and gives how
// many buttons it hid, 0 to 2; druv_hidden names them.
DRUV_EXPORT(druv_click) int druvClick(int index)
{
    const druv::BoardButton *b = button(index);
    lastHidden = b != nullptr ? board.Click(*b) : druv::Hidden();
    return int(lastHidden.size());
}

// The board index of the k-th button the last click hid, in the order they went; -1 for none.
DRUV_EXPORT(druv_hidden) int druvHidden(int k)
{
    if (k < 0 || std::size_t(k) >= lastHidden.size())
        return -1;
    return int(*druv::indexOf(**(lastHidden.begin() + k)));
}

// The rules' own two calls, with any code, as no page makes them: for the tests of the rules.
DRUV_EXPORT(druv_name_click) void druvNameClick(int code)
{
    board.NameClick(druv::PairCode(code));
}

DRUV_EXPORT(druv_symbol_click) void druvSymbolClick(int code)
{
    board.SymbolClick(druv::PairCode(code));
}

// 1 while the button with board index i is on the board, else 0.
DRUV_EXPORT(druv_is_visible) int druvIsVisible(int index)
{
    const druv::BoardButton *b = button(index);
    return b != nullptr && board.IsVisible(*b) ? 1 : 0;
}

// The pair code of the name clicked last, 0 before any.
DRUV_EXPORT(druv_selected_code) int druvSelectedCode()
{
    return board.SelectedCode();
}

// The number of board buttons.
DRUV_EXPORT(druv_button_count) int druvButtonCount()
{
    return int(druv::ButtonCount);
}

// The number of grid cells, and so the first number of the places after them (Place).
DRUV_EXPORT(druv_cell_count) int druvCellCount()
{
    return int(layout::Cells.size());
}

// The pair code of board index i.
DRUV_EXPORT(druv_code) int druvCode(int index)
{
    const druv::BoardButton *b = button(index);
    return b != nullptr ? b->code : 0;
}

// 1 for a symbol button, 0 for a name button or none.
DRUV_EXPORT(druv_is_symbol) int druvIsSymbol(int index)
{
    const druv::BoardButton *b = button(index);
    return b != nullptr && b->role == druv::Role::Symbol ? 1 : 0;
}

// The board index of the other button of i's pair, -1 for none.
DRUV_EXPORT(druv_partner) int druvPartner(int index)
{
    const druv::BoardButton *b = button(index);
    return b != nullptr ? int(*druv::indexOf(druv::partner(*b))) : -1;
}

// The board index of the button in grid cell c, -1 for none.
DRUV_EXPORT(druv_cell_button) int druvCellButton(int index)
{
    const layout::Cell *c = cell(index);
    return c != nullptr ? int(*druv::indexOf(*druv::findButton(c->control))) : -1;
}

// The tab index of place p (a cell, the label or the About button), -1 for none.
DRUV_EXPORT(druv_tab_index) int druvTabIndex(int place)
{
    if (const layout::Cell *c = cell(place))
        return c->tabIndex;
    if (place == placeAfterCells(Place::Label))
        return layout::LabelTabIndex;
    if (place == placeAfterCells(Place::About))
        return layout::AboutTabIndex;
    return -1;
}

// 1 when cell c carries the board font, 0 when it uses the page's default face.
DRUV_EXPORT(druv_cell_has_board_font) int druvCellHasBoardFont(int index)
{
    const layout::Cell *c = cell(index);
    return c != nullptr && c->face == layout::Face::Board ? 1 : 0;
}

// The cell index of the button that carries the portrait.
DRUV_EXPORT(druv_portrait_cell) int druvPortraitCell()
{
    for (std::size_t i = 0; i < layout::Cells.size(); ++i)
        if (layout::Cells[i].control == layout::PortraitControl)
            return int(i);
    return -1;
}

// Side s of place p in CSS pixels: the cells, then the places after them.
DRUV_EXPORT(druv_rect) int druvRect(int place, int side)
{
    const layout::Rect r = rect(place);
    switch (Side(side)) {
    case Side::Left:
        return r.left;
    case Side::Top:
        return r.top;
    case Side::Width:
        return r.width;
    case Side::Height:
        return r.height;
    }
    return 0;
}

// Colour c as 0xRRGGBB.
DRUV_EXPORT(druv_colour) int druvColour(int which)
{
    return int(colour(which) & 0xffffffu);
}

// The opacity of colour c, from 0 (none) to 255 (opaque).
DRUV_EXPORT(druv_colour_alpha) int druvColourAlpha(int which)
{
    return int(colour(which) >> 24);
}

// Font f's size in hundredths of a point.
DRUV_EXPORT(druv_font_centipoints) int druvFontCentipoints(int which)
{
    return int(fontPoints(which) * 100 + 0.5);
}

// Length l in CSS pixels.
DRUV_EXPORT(druv_length) int druvLength(int which)
{
    return Length(which) == Length::PortraitPatchMargin ? layout::PortraitPatchMargin : 0;
}

// Text t (of board index i, for a button's) as UTF-8 in the module's memory, without a
// terminating zero; druv_text_size gives its length in bytes.
DRUV_EXPORT(druv_text) const char *druvText(int which, int index)
{
    return text(which, index).data();
}

DRUV_EXPORT(druv_text_size) int druvTextSize(int which, int index)
{
    return int(text(which, index).size());
}

// Nothing in the board can fail at run time; should libc++ ever give up, the module traps
// rather than pull in a printf and a file system just to say so.
_LIBCPP_BEGIN_NAMESPACE_STD
[[noreturn]] void __libcpp_verbose_abort(const char *, ...)
{
    __builtin_trap();
}
_LIBCPP_END_NAMESPACE_STD
