// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef LAYOUT_H
#define LAYOUT_H

#include "pairtable.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

// Where everything stands in the window. The board was laid out in twips; all figures below are
// kept in twips as drawn and turned into logical pixels in one place (px), so that the toolkit's
// own scaling is the only scaling there is.
namespace layout {

inline constexpr int TwipsPerPixel = 15;

consteval int px(int twips)
{
    if (twips % TwipsPerPixel != 0)
        throw "layout figure is not a whole pixel";
    return twips / TwipsPerPixel;
}

struct Rect {
    int left;
    int top;
    int width;
    int height;
};

consteval Rect pxRect(int left, int top, int width, int height)
{
    return {px(left), px(top), px(width), px(height)};
}

inline constexpr int ClientWidth = px(9555);
inline constexpr int ClientHeight = px(5130);
inline constexpr int ClientLeftOnScreen = px(5205);
inline constexpr int ClientTopOnScreen = px(3840);

inline constexpr int Rows = 9;
inline constexpr int Columns = 8;
inline constexpr int CellPitchX = px(1200);
inline constexpr int CellPitchY = px(480);
inline constexpr int CellWidth = px(1215);
inline constexpr int CellHeight = px(495);

inline constexpr Rect LabelRect = pxRect(0, 4320, 6015, 735);
inline constexpr Rect AboutRect = pxRect(6000, 4320, 3735, 735);
// The label takes no focus, so only the About button joins the board buttons in the tab order;
// the label's index still puts it after every control in a page's document order, which is
// what screen readers walk there.
inline constexpr int AboutTabIndex = 65;
inline constexpr int LabelTabIndex = 73;

// The board font and the label's, in points; the seven Face::Default cells use the window's.
inline constexpr double BoardFontPoints = 8.25;
inline constexpr double LabelFontPoints = 26.25;

// The size of the platform's default user-interface font, where a front end must name one
// itself: the page does, the desktop window takes the toolkit's.
inline constexpr double DefaultFontPoints = 9;

// The one cell that carries the portrait.
inline constexpr std::string_view PortraitControl = "He";
// How far the patch behind the portrait's caption reaches past the caption on either side.
inline constexpr int PortraitPatchMargin = 2;

constexpr Rect cellRect(int row, int column)
{
    return {CellPitchX * column, CellPitchY * row, CellWidth, CellHeight};
}

enum class Face { Board, Default };

struct Cell {
    int row;
    int column;
    std::string_view control;
    int tabIndex;
    Face face;
};

// In grid order. The seven buttons with Face::Default carry no font of their own.
inline constexpr std::array<Cell, Rows * Columns> Cells{
    {
     // clang-format off
    {0, 0, "He",                  64, Face::Board  },
    {0, 1, "Antimon",             63, Face::Board  },
    {0, 2, "Flor",                62, Face::Board  },
    {0, 3, "Alt\u0131n",          60, Face::Board  },
    {0, 4, "Argon",               59, Face::Board  },
    {0, 5, "Al\u00fcminyum",      58, Face::Board  },
    {0, 6, "N",                   57, Face::Board  },
    {0, 7, "Al",                  56, Face::Board  },
    {1, 0, "Ads",                 55, Face::Board  },
    {1, 1, "Hg",                  54, Face::Board  },
    {1, 2, "Cl",                  53, Face::Board  },
    {1, 3, "Gallyum",             52, Face::Board  },
    {1, 4, "Lityum",              51, Face::Board  },
    {1, 5, "Kr",                  50, Face::Board  },
    {1, 6, "Krom",                49, Face::Board  },
    {1, 7, "Nikel",               48, Face::Board  },
    {2, 0, "H",                   47, Face::Board  },
    {2, 1, "Hidrojen",            46, Face::Board  },
    {2, 2, "B",                   45, Face::Board  },
    {2, 3, "Gas",                 44, Face::Board  },
    {2, 4, "Ne",                  43, Face::Board  },
    {2, 5, "P",                   42, Face::Board  },
    {2, 6, "ar",                  67, Face::Default},
    {2, 7, "Platin",              41, Face::Board  },
    {3, 0, "\u00c7inko",          70, Face::Default},
    {3, 1, "K",                   40, Face::Board  },
    {3, 2, "Mg",                  39, Face::Board  },
    {3, 3, "Cu",                  38, Face::Board  },
    {3, 4, "Demir",               37, Face::Board  },
    {3, 5, "Au",                  36, Face::Board  },
    {3, 6, "Bor",                 35, Face::Board  },
    {3, 7, "Ni",                  34, Face::Board  },
    {4, 0, "Fosfor",              33, Face::Board  },
    {4, 1, "Radyum",              32, Face::Board  },
    {4, 2, "Bi",                  31, Face::Board  },
    {4, 3, "S",                   72, Face::Default},
    {4, 4, "Sb",                  30, Face::Board  },
    {4, 5, "Neon",                29, Face::Board  },
    {4, 6, "G\u00fcm\u00fc\u015f",28, Face::Board  },
    {4, 7, "Pl\u00fctonyum",      71, Face::Default},
    {5, 0, "F",                   27, Face::Board  },
    {5, 1, "Bizmut",              26, Face::Board  },
    {5, 2, "Helyum",              25, Face::Board  },
    {5, 3, "Li",                  24, Face::Board  },
    {5, 4, "Kalsiyum",            23, Face::Board  },
    {5, 5, "Cr",                  22, Face::Board  },
    {5, 6, "\u0130yot",           21, Face::Board  },
    {5, 7, "Ba",                  20, Face::Board  },
    {6, 0, "ARsenik",             19, Face::Board  },
    {6, 1, "Fe",                  18, Face::Board  },
    {6, 2, "Azot",                17, Face::Board  },
    {6, 3, "Ag",                  16, Face::Board  },
    {6, 4, "Berilyum",            15, Face::Board  },
    {6, 5, "C\u0131va",           14, Face::Board  },
    {6, 6, "Pt",                  13, Face::Board  },
    {6, 7, "Potasyum",            12, Face::Board  },
    {7, 0, "Be",                  11, Face::Board  },
    {7, 1, "Bak\u0131r",          10, Face::Board  },
    {7, 2, "Klor",                 9, Face::Board  },
    {7, 3, "Kripton",              8, Face::Board  },
    {7, 4, "Ra",                  68, Face::Default},
    {7, 5, "Titan",                7, Face::Board  },
    {7, 6, "Zn",                   6, Face::Board  },
    {7, 7, "Baryum",               5, Face::Board  },
    {8, 0, "I",                    4, Face::Board  },
    {8, 1, "Pu",                   3, Face::Board  },
    {8, 2, "K\u00fck\u00fcrt",     2, Face::Board  },
    {8, 3, "Ca",                   1, Face::Board  },
    {8, 4, "Ti",                   0, Face::Board  },
    {8, 5, "Sodyum",              61, Face::Board  },
    {8, 6, "Magnezyum",           66, Face::Default},
    {8, 7, "Na",                  69, Face::Default},
     // clang-format on
    }
};

// The cells must come in grid order, so that a cell's row and column can be trusted at a glance.
static_assert(std::ranges::is_sorted(Cells, {},
                                     [](const Cell &c) { return c.row * Columns + c.column; }));
static_assert(std::ranges::adjacent_find(Cells, {}, [](const Cell &c) {
                  return c.row * Columns + c.column;
              }) == Cells.end());

// The cells and the pair table are joined by control name, and the window looks each cell's
// button up without a check: a name typed wrong here must stop the build, not the program.
// Each figure below is an index, so that a failed assertion shows which entry is wrong.

// The first cell (in grid order) whose control names no button of the pair table, or
// Cells.size() when every cell names one.
consteval std::size_t firstCellNamingNoButton()
{
    const auto cell = std::ranges::find_if(Cells, [](const Cell &c) {
        return std::ranges::count(druv::buttons(), c.control, &druv::BoardButton::controlName) != 1;
    });
    return std::size_t(cell - Cells.begin());
}

// The board index of the first button of the pair table that has no cell or more than one, or
// ButtonCount when each has exactly one.
consteval std::size_t firstButtonWithoutOneCell()
{
    const auto button = std::ranges::find_if(druv::buttons(), [](const druv::BoardButton *b) {
        return std::ranges::count(Cells, b->controlName, &Cell::control) != 1;
    });
    return std::size_t(button - druv::buttons().begin());
}

static_assert(firstCellNamingNoButton() == Cells.size(),
              "a cell names no button of the pair table; the figure is its index in Cells");
static_assert(firstButtonWithoutOneCell() == druv::ButtonCount,
              "a button has no cell or two; the figure is its index in druv::buttons()");

} // namespace layout

#endif // LAYOUT_H
