// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

#ifndef BENCHCOLOURS_H
#define BENCHCOLOURS_H

#include <cstdint>

namespace bench {
// Shared by the floor programs and the harness that waits for them. None is a colour of the
// game, so that a stray game window can never pass for a floor.
inline constexpr std::uint32_t BaselineFill = 0xff40a060;
inline constexpr std::uint32_t TextWindowFill = 0xff60a0c0;
// What the delayed baseline shows before its fill: a finished frame that must not count.
inline constexpr std::uint32_t NotYetFill = 0xffa06040;
} // namespace bench

#endif // BENCHCOLOURS_H
