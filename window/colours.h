// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef COLOURS_H
#define COLOURS_H

#include <cstdint>

// The window's two flat colours as 0xAARRGGBB, free of Qt so that a tool that only reads the
// screen can tell a finished frame without linking the window.
namespace colours {

// The face of every board button: (192, 192, 255).
inline constexpr std::uint32_t BoardFace = 0xffc0c0ffu;

// What the window shows where neither picture nor control covers it: (255, 192, 192).
inline constexpr std::uint32_t WindowBack = 0xffffc0c0u;

} // namespace colours

#endif // COLOURS_H
