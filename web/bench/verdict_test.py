# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The web benchmark's verdict, case by case: the game/board figures decide it, at full speed
against 1.05 and with the processor slowed four times against 1.10; the floors of picture and
text are only reported."""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import verdict  # noqa: E402

# game/board, game/board with CPU 4x, game/picture, game/text -> verdict
CASES = [
    (1.00, 1.00, 1.40, 1.90, "met"),     # at the board floor, far over the others
    (1.05, 1.10, 1.00, 1.00, "met"),     # each exactly at its target
    (1.06, 1.00, 1.00, 1.00, "missed"),  # full speed over, the rest well under
    (1.00, 1.11, 1.00, 1.00, "missed"),  # slowed over
    (1.08, 1.00, 1.00, 1.00, "missed"),  # full speed under the slow target, over its own
    (1.00, 1.08, 1.00, 1.00, "met"),     # slowed over the full-speed target, under its own
    (1.30, 1.40, 1.00, 1.00, "missed"),  # over both, with the picture floor met as it once was
    (1.054, 1.00, 1.00, 1.00, "met"),    # printed 1.05
    (1.056, 1.00, 1.00, 1.00, "missed"), # printed 1.06
]


class Verdict(unittest.TestCase):
    def test_the_game_board_figures_alone_decide_the_verdict_and_the_last_line_says_it(self):
        for board, slow, picture, text, expected in CASES:
            with self.subTest(board=board, slow=slow, picture=picture, text=text):
                line, met = verdict.last_line({
                    1: {"board": board, "picture": picture, "text": text},
                    4: {"board": slow, "picture": picture * 1.3, "text": text * 1.3}})
                self.assertEqual(met, expected == "met")
                self.assertEqual(line, f"web start-up game/board {board:.2f} (CPU 4x {slow:.2f})"
                                       f" game/picture {picture:.2f} game/text {text:.2f};"
                                       f" targets {expected}")


if __name__ == "__main__":
    unittest.main()
