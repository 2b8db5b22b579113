#ifndef BENCHCOLOURS_H
#define BENCHCOLOURS_H

#include <cstdint>

namespace bench {
// Shared by the baseline program and the harness that waits for it. Not the game's colour, so a
// stray game window can never pass for the baseline.
inline constexpr std::uint32_t BaselineFill = 0xff40a060;
} // namespace bench

#endif // BENCHCOLOURS_H
