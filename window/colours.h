// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef COLOURS_H
#define COLOURS_H

#include <cmath>
#include <cstdint>

// The window's two flat colours as 0xAARRGGBB, free of Qt so that a tool that only reads the
// screen can tell a finished frame without linking the window.
namespace colours {

// The face of every board button: (192, 192, 255).
inline constexpr std::uint32_t BoardFace = 0xffc0c0ffu;

// What the window shows where neither picture nor control covers it: (255, 192, 192).
inline constexpr std::uint32_t WindowBack = 0xffffc0c0u;

// The least contrast at which small text counts as readable (WCAG 2, level AA).
inline constexpr double ReadableContrast = 4.5;

// WCAG 2's contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white).
inline double contrastRatio(std::uint32_t a, std::uint32_t b)
{
    const auto luminance = [](std::uint32_t rgb) {
        const auto linear = [](std::uint32_t channel) {
            const double c = (channel & 0xffu) / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(rgb >> 16) + 0.7152 * linear(rgb >> 8) + 0.0722 * linear(rgb);
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::fmax(la, lb) + 0.05) / (std::fmin(la, lb) + 0.05);
}

// The text colour for a caption on `background`: the platform's own where it reads there,
// else black, which reads on every light face. A dark theme's near-white text reads on its own
// dark buttons, not on the board's light ones.
inline std::uint32_t readableText(std::uint32_t platformText, std::uint32_t background)
{
    return contrastRatio(platformText, background) >= ReadableContrast ? platformText : 0xff000000u;
}

} // namespace colours

#endif // COLOURS_H
