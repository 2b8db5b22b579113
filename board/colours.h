// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef COLOURS_H
#define COLOURS_H

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

// The board's colours as 0xAARRGGBB, free of any toolkit: the window and the page paint them,
// and a tool that only reads the screen can tell a finished frame without linking the window.
namespace colours {

// The face of every board button: (192, 192, 255).
inline constexpr std::uint32_t BoardFace = 0xffc0c0ffu;

// What the window shows where neither picture nor control covers it: (255, 192, 192).
inline constexpr std::uint32_t WindowBack = 0xffffc0c0u;

// The patch of face colour behind the portrait button's caption, which keeps it readable over
// the picture while letting the picture show through a little.
inline constexpr std::uint32_t PortraitPatch = 0xd2000000u | (BoardFace & 0xffffffu);

// A board button's bevel where the page draws it, in place of the desktop style's: the edge of
// every face, and the shadow above and left and the light below and right of a face held down.
inline constexpr std::uint32_t BevelEdge = 0xff6a6a9cu;
inline constexpr std::uint32_t BevelShadow = 0xff4a4a7cu;
inline constexpr std::uint32_t BevelLight = 0xffffffffu;

// The least contrast at which small text counts as readable (WCAG 2, level AA).
inline constexpr double ReadableContrast = 4.5;

namespace detail {

// x to the power 2.4 for x in [0, 1], as x squared times the fifth root of x squared, the root
// by Newton's method from above. Worked out while compiling: a call to the maths library's pow
// in the first paint maps about a quarter of a megabyte of it, its code and its tables.
constexpr double toThePower2point4(double x)
{
    const double square = x * x;
    double root = 1.0;
    for (;;) {
        const double fourth = root * root * root * root;
        const double next = (4.0 * root + square / fourth) / 5.0;
        if (!(next < root))
            return square * root;
        root = next;
    }
}

// sRGB's 8-bit channel values, linear.
inline constexpr auto LinearChannel = [] {
    std::array<double, 256> linear{};
    for (std::size_t i = 0; i < linear.size(); ++i) {
        const double c = double(i) / 255.0;
        linear[i] = c <= 0.04045 ? c / 12.92 : toThePower2point4((c + 0.055) / 1.055);
    }
    return linear;
}();

} // namespace detail

// WCAG 2's contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white).
constexpr double contrastRatio(std::uint32_t a, std::uint32_t b)
{
    const auto luminance = [](std::uint32_t rgb) {
        const auto linear = [](std::uint32_t channel) {
            return detail::LinearChannel[channel & 0xffu];
        };
        return 0.2126 * linear(rgb >> 16) + 0.7152 * linear(rgb >> 8) + 0.0722 * linear(rgb);
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The text colour for a caption on `background`: the platform's own where it reads there,
// else black, which reads on every light face. A dark theme's near-white text reads on its own
// dark buttons, not on the board's light ones.
constexpr std::uint32_t readableText(std::uint32_t platformText, std::uint32_t background)
{
    return contrastRatio(platformText, background) >= ReadableContrast ? platformText : 0xff000000u;
}

} // namespace colours

#endif // COLOURS_H
