// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// The board and its layout as a WebAssembly reactor: the page calls _initialize once, then these
// plain C functions. Every figure and word the page shows comes from here, read from the same
// headers the desktop window is built from.

#include "aboutmessage.h"
#include "colours.h"
#include "layout.h"
#include "module1.h"
#include "pairtable.h"
#include "words.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#define DRUV_EXPORT(name) extern "C" __attribute__((export_name(#name)))

namespace {

druv::Module1 board;

// What the last click hid, for druv_hidden.
druv::Hidden lastHidden;

// What druv_text and druv_text_size name by number.
enum Text : int {
    ControlName = 0, // of board index i
    Caption = 1,     // of board index i
    WindowCaption = 2,
    LabelCaption = 3,
    AboutCaption = 4,
    AboutTitle = 5,
    AboutMessage = 6,
};

std::string_view text(int which, int index)
{
    const bool onBoard = index >= 0 && std::size_t(index) < druv::ButtonCount;
    switch (which) {
    case ControlName:
        return onBoard ? druv::buttons()[std::size_t(index)]->controlName : std::string_view{};
    case Caption:
        return onBoard ? druv::buttons()[std::size_t(index)]->caption : std::string_view{};
    case WindowCaption:
        return words::WindowCaption;
    case LabelCaption:
        return words::LabelCaption;
    case AboutCaption:
        return words::AboutCaption;
    case AboutTitle:
        return words::AboutTitle;
    case AboutMessage:
        return about::Message;
    default:
        return {};
    }
}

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

// What druv_rect names by number after the 72 cells.
enum Place : int { Label = int(layout::Cells.size()), About = Label + 1, Client = Label + 2 };

layout::Rect rect(int place)
{
    if (const layout::Cell *c = cell(place))
        return layout::cellRect(c->row, c->column);
    switch (place) {
    case Label:
        return layout::LabelRect;
    case About:
        return layout::AboutRect;
    case Client:
        return {0, 0, layout::ClientWidth, layout::ClientHeight};
    default:
        return {};
    }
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

// Cell c's tab index, -1 for none; after the cells come the label's and the About button's.
DRUV_EXPORT(druv_tab_index) int druvTabIndex(int place)
{
    if (const layout::Cell *c = cell(place))
        return c->tabIndex;
    if (place == Label)
        return layout::LabelTabIndex;
    if (place == About)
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

// Side s (0 left, 1 top, 2 width, 3 height) in CSS pixels of place p: the cells, then the label,
// the About button and the client area (druv_button_count() and the two numbers after it).
DRUV_EXPORT(druv_rect) int druvRect(int place, int side)
{
    const layout::Rect r = rect(place);
    switch (side) {
    case 0:
        return r.left;
    case 1:
        return r.top;
    case 2:
        return r.width;
    case 3:
        return r.height;
    default:
        return 0;
    }
}

// Colour 0 (board faces) or 1 (window back) as 0xRRGGBB.
DRUV_EXPORT(druv_colour) int druvColour(int which)
{
    const std::uint32_t argb = which == 0   ? colours::BoardFace
                               : which == 1 ? colours::WindowBack
                                            : 0;
    return int(argb & 0xffffffu);
}

// Font 0 (board) or 1 (label) in hundredths of a point.
DRUV_EXPORT(druv_font_centipoints) int druvFontCentipoints(int which)
{
    const double points = which == 0   ? layout::BoardFontPoints
                          : which == 1 ? layout::LabelFontPoints
                                       : 0;
    return int(points * 100 + 0.5);
}

// Text `which` (see Text above) as UTF-8 in the module's memory, without a terminating zero;
// druv_text_size gives its length in bytes.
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
