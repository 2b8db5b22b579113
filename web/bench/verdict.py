# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web start-up benchmark's verdict: what its figures are held to, and its last line."""

# The processor slowed as on a slow device (DevTools CPU throttling).
SLOW_DEVICE = 4
# The game over its own board saved without scripts, the cost of starting: at full speed, and
# with the processor slowed.
TARGETS = {1: 1.05, SLOW_DEVICE: 1.10}


def last_line(ratios):
    """ratios maps each slowdown of TARGETS to the game's medians over the floors', as
    {"board": R, "picture": R, "text": R}. Gives the benchmark's last line and whether its
    targets are met, which the game/board figures alone decide, each as printed (two decimals)
    at most its target."""
    met = all(round(ratios[slowdown]["board"], 2) <= target
              for slowdown, target in TARGETS.items())
    full, slow = ratios[1], ratios[SLOW_DEVICE]
    return (f"web start-up game/board {full['board']:.2f} (CPU {SLOW_DEVICE}x {slow['board']:.2f})"
            f" game/picture {full['picture']:.2f} game/text {full['text']:.2f};"
            f" targets {'met' if met else 'missed'}", met)
