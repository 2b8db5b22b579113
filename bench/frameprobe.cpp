// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frameprobe.h"

#include "benchcolours.h"
#include "colours.h"
#include "layout.h"

#include <algorithm>
#include <cstdlib>

namespace bench {

namespace {

constexpr std::uint32_t rgbOnly(std::uint32_t colour)
{
    return colour & 0xffffffu;
}

bool isDark(std::uint32_t rgb)
{
    return ((rgb >> 16) & 0xff) < 128 && ((rgb >> 8) & 0xff) < 128 && (rgb & 0xff) < 128;
}

bool isLight(std::uint32_t rgb)
{
    return ((rgb >> 16) & 0xff) >= 128 && ((rgb >> 8) & 0xff) >= 128 && (rgb & 0xff) >= 128;
}

template <typename Predicate>
bool anyPixel(const Frame &frame, const layout::Rect &r, Predicate predicate)
{
    const int right = std::min(r.left + r.width, frame.width);
    const int bottom = std::min(r.top + r.height, frame.height);
    for (int y = std::max(r.top, 0); y < bottom; ++y)
        for (int x = std::max(r.left, 0); x < right; ++x)
            if (predicate(frame.rgb(x, y)))
                return true;
    return false;
}

// Text of any font or colour a style picks is at least partly dark; a bare face or background
// has none.
bool hasDarkPixel(const Frame &frame, const layout::Rect &r)
{
    return anyPixel(frame, r, isDark);
}

int channelDistance(std::uint32_t a, std::uint32_t b)
{
    int distance = 0;
    for (int shift : {0, 8, 16})
        distance =
            std::max(distance, std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)));
    return distance;
}

// The keyboard focus tints a whole face by up to 18 per channel in the Fusion style; the picture
// behind a button differs from its face by more than this in nearly all of a cell.
constexpr int TintDistance = 24;

layout::Rect inset(const layout::Rect &r, int by)
{
    return {r.left + by, r.top + by, r.width - 2 * by, r.height - 2 * by};
}

// How many pixels of r differ from colour by more than a tint.
int pixelsUnlike(const Frame &frame, const layout::Rect &r, std::uint32_t colour)
{
    int unlike = 0;
    const int right = std::min(r.left + r.width, frame.width);
    const int bottom = std::min(r.top + r.height, frame.height);
    for (int y = std::max(r.top, 0); y < bottom; ++y)
        for (int x = std::max(r.left, 0); x < right; ++x)
            unlike += channelDistance(frame.rgb(x, y), colour) > TintDistance;
    return unlike;
}

} // namespace

bool gameFramePainted(const Frame &frame)
{
    if (frame.width != layout::ClientWidth || frame.height != layout::ClientHeight)
        return false;

    const std::uint32_t face = rgbOnly(colours::BoardFace);
    // The button with the keyboard focus shows its face tinted by the focus frame.
    int tinted = 0;
    for (const layout::Cell &cell : layout::Cells) {
        const layout::Rect r = layout::cellRect(cell.row, cell.column);
        const layout::Rect inner = inset(r, 3);
        if (!hasDarkPixel(frame, inner))
            return false;
        // The He button shows a portrait over most of its face, with a light caption patch;
        // the unpainted window is dark all over, and a face with its caption alone unfinished.
        if (cell.control == "He") {
            if (!anyPixel(frame, inner, isLight) ||
                2 * pixelsUnlike(frame, inner, face) < inner.width * inner.height)
                return false;
            continue;
        }
        // Any other light colour is a face still in the style's colour or not yet painted.
        const std::uint32_t corner = frame.rgb(r.left + 4, r.top + 4);
        if (corner != face && (channelDistance(corner, face) > TintDistance || ++tinted > 1))
            return false;
    }
    if (!hasDarkPixel(frame, layout::LabelRect) || !hasDarkPixel(frame, layout::AboutRect))
        return false;
    // Below the label and the About button only the window's own background shows.
    return frame.rgb(2, frame.height - 2) == rgbOnly(colours::WindowBack);
}

bool textWindowFramePainted(const Frame &frame)
{
    if (frame.width != layout::ClientWidth || frame.height != layout::ClientHeight)
        return false;
    if (!hasDarkPixel(frame, layout::LabelRect))
        return false;
    const layout::Rect &label = layout::LabelRect;
    const std::uint32_t fill = rgbOnly(TextWindowFill);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x) {
            const bool inLabel = x >= label.left && x < label.left + label.width &&
                                 y >= label.top && y < label.top + label.height;
            if (!inLabel && frame.rgb(x, y) != fill)
                return false;
        }
    return true;
}

bool baselineFramePainted(const Frame &frame)
{
    if (frame.width != layout::ClientWidth || frame.height != layout::ClientHeight)
        return false;
    const std::uint32_t fill = rgbOnly(BaselineFill);
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (frame.rgb(x, y) != fill)
                return false;
    return true;
}

bool cellUncovered(const Frame &before, const Frame &after)
{
    if (before.width != after.width || before.height != after.height)
        return false;
    // Inside the style's frame, and clear of the neighbours' one-pixel overlap.
    const layout::Rect inner = inset({0, 0, before.width, before.height}, 3);
    if (inner.width <= 0 || inner.height <= 0)
        return false;
    int changed = 0;
    for (int y = inner.top; y < inner.top + inner.height; ++y)
        for (int x = inner.left; x < inner.left + inner.width; ++x)
            changed += channelDistance(before.rgb(x, y), after.rgb(x, y)) > TintDistance;
    return 2 * changed > inner.width * inner.height;
}

} // namespace bench
