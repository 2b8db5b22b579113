// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef FRAMEPROBE_H
#define FRAMEPROBE_H

#include <cstdint>

namespace bench {

// A window's pixels as 0x..RRGGBB words; both an X ZPixmap of depth 24 and a QImage::Format_RGB32
// have this layout on little-endian machines.
struct Frame {
    int width = 0;
    int height = 0;
    int wordsPerLine = 0;
    const std::uint32_t *pixels = nullptr;

    std::uint32_t rgb(int x, int y) const { return pixels[y * wordsPerLine + x] & 0xffffffu; }
};

// Whether every part of the game window shows what it shows once painted: each board button's
// flat face (or, on the one with the keyboard focus, its tinted face) with its caption, the
// label's and the About button's text, the window background.
bool gameFramePainted(const Frame &frame);

// Whether the text window shows dark text where its label stands and its fill everywhere else.
bool textWindowFramePainted(const Frame &frame);

// Whether the whole baseline window is its fill colour.
bool baselineFramePainted(const Frame &frame);

// Whether a board cell, read once before a click and once after, has stopped showing its
// button: most of the pixels inside the button's frame changed by more than a tint. A hover or
// a focus frame changes the bevel, a few lines or the face's tint, a press (on the pressed
// button itself) the whole face; so a test of this on the other button of a pair tells the hole
// from any of those. Both frames are of one cell, of the cell's size.
bool cellUncovered(const Frame &before, const Frame &after);

} // namespace bench

#endif // FRAMEPROBE_H
