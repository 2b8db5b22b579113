# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Plans a seeded game of mixed fast input, clicks and keys in bursts, and what the board must
show after each burst, from a model of the rules and of the keyboard focus:

- a name button, clicked or activated, selects its pair; a symbol button of the selected pair
  hides itself and then its name; anything else changes nothing;
- the focus starts on the control of tab index 0; Tab and Shift+Tab walk the controls that can
  take it (visible buttons, the About button among them) by tab index, round at either end;
- a mouse click on a button gives it the focus before it acts; a click on a hole gives nothing;
- Space and Return activate the focused button;
- a button that is hidden while it has the focus hands it on as Tab would.

Prints one line a step: "burst" and the actions (delay MS for the keys that follow, click
CONTROL, key KEYSYM), then "board" and
one letter a cell in grid order, b a button and h a hole. The About button is never activated:
its box would take the keys.

With PART and PARTS, only the PART-th of PARTS runs of bursts in a row, so that the parts of one
game can be played side by side; it opens with a burst of clicks that brings a fresh game to
where the game stood before that run: the pairs matched by then, the name selected and the focus.
  mixedinput.py BOARD_TSV SEED [PART PARTS]
"""

import copy
import random
import sys

from boarddata import of_kind, read_board

KEYS = {"tab": "Tab", "back": "shift+Tab", "space": "space", "return": "Return"}


class Game:
    def __init__(self, rows):
        self.cells = sorted(of_kind(rows, "cell"), key=lambda r: (r["row"], r["column"]))
        focusable = self.cells + of_kind(rows, "button")
        self.chain = [r["control"] for r in sorted(focusable, key=lambda r: r["tab"])]
        self.by_name = {r["control"]: r for r in self.cells}
        self.partner = {}
        for r in self.cells:
            for other in self.cells:
                if other is not r and other["code"] == r["code"]:
                    self.partner[r["control"]] = other["control"]
        self.hidden = set()
        self.selected = 0
        self.focus = self.chain[0]

    def visible(self, control):
        return control not in self.hidden

    def step(self, control, by):
        at = self.chain.index(control)
        for k in range(1, len(self.chain) + 1):
            candidate = self.chain[(at + by * k) % len(self.chain)]
            if self.visible(candidate):
                return candidate
        return None

    def hide(self, control):
        self.hidden.add(control)
        if self.focus == control:
            self.focus = self.step(control, 1)

    def activate(self, control):
        cell = self.by_name[control]
        code = cell["code"]
        if cell["role"] == "name":
            self.selected = code
        elif self.selected == code:
            self.hide(control)
            self.hide(self.partner[control])

    def click(self, control):
        if self.visible(control) and control in self.by_name:
            self.focus = control
            self.activate(control)

    def key(self, which):
        if which in ("tab", "back"):
            self.focus = self.step(self.focus, 1 if which == "tab" else -1)
        elif self.focus in self.by_name:
            self.activate(self.focus)

    def board(self):
        return "".join("h" if r["control"] in self.hidden else "b" for r in self.cells)

    def remaining_pairs(self):
        return [r["control"] for r in self.cells
                if r["role"] == "name" and self.visible(r["control"])]


def plan(game, rng):
    """Actions until the board is empty: each pair played by mouse or keyboard, chosen at random
    step by step, with stray keys and clicks between."""
    actions = []

    def do(action):
        kind, what = action
        if kind == "click":
            game.click(what)
        else:
            game.key(what)
        actions.append(action)

    while game.remaining_pairs():
        name = rng.choice(game.remaining_pairs())
        symbol = game.partner[name]
        while game.visible(symbol):
            roll = rng.random()
            if roll < 0.2:
                # Stray input: a walk, a click on anything on the board, or an activation.
                stray = rng.choice(["tab", "back", "click", "click", "key"])
                if stray == "click":
                    do(("click", rng.choice(game.cells)["control"]))
                elif stray == "key":
                    if game.focus in game.by_name:
                        do(("key", rng.choice(["space", "return"])))
                else:
                    for _ in range(rng.randint(1, 4)):
                        do(("key", stray))
                continue
            target = symbol if game.selected == game.by_name[name]["code"] else name
            if roll < 0.3:
                do(("click", target))
            elif game.focus == target:
                do(("key", rng.choice(["space", "return"])))
            else:
                # The shorter way round the focus chain, as a player would walk it.
                forward = backward = 0
                at = game.focus
                while at != target:
                    at = game.step(at, 1)
                    forward += 1
                at = game.focus
                while at != target:
                    at = game.step(at, -1)
                    backward += 1
                do(("key", "tab" if forward <= backward else "back"))
    return actions


def state(game):
    """What of a game the next input depends on: a selection of a matched pair is none."""
    selected = game.selected if any(
        game.visible(r["control"]) for r in game.cells if r["code"] == game.selected) else 0
    return game.hidden, selected, game.focus


def setup(game, rows):
    """Clicks that bring a fresh game to where game stands: each matched pair, name then symbol;
    the selected name, if any; then Tab to the focus. Checked on a model of their own."""
    fresh = Game(rows)
    clicks = []
    for r in game.cells:
        if r["role"] == "name" and not game.visible(r["control"]):
            clicks += [r["control"], game.partner[r["control"]]]
    _, selected, focus = state(game)
    if selected:
        clicks += [r["control"] for r in game.cells
                   if r["code"] == selected and r["role"] == "name"]
    for control in clicks:
        fresh.click(control)
    tabs = 0
    while fresh.focus != focus:
        fresh.key("tab")
        tabs += 1
    if state(fresh) != state(game):
        sys.exit("the opening clicks do not bring a fresh game to where this part starts")
    return ["click " + c for c in clicks] + ["key " + KEYS["tab"]] * tabs


def main():
    board_tsv, seed = sys.argv[1], int(sys.argv[2])
    part, parts = (int(sys.argv[3]), int(sys.argv[4])) if len(sys.argv) > 3 else (1, 1)
    rows = read_board(board_tsv)
    rng = random.Random(seed)
    game = Game(rows)
    actions = plan(game, rng)
    # Replayed on a fresh model, burst by burst, for the board after each.
    game = Game(rows)
    bursts = []
    at = 0
    while at < len(actions):
        size = rng.randint(1, 40)
        burst = actions[at:at + size]
        at += size
        # Typed at different speeds: the milliseconds from one key event to the next.
        words = ["delay", str(rng.choice([2, 12, 40]))]
        before = copy.deepcopy(game)
        for kind, what in burst:
            if kind == "click":
                game.click(what)
                words.append("click " + what)
            else:
                game.key(what)
                words.append("key " + KEYS[what])
        bursts.append((before, "burst " + " ".join(words), "board " + game.board()))
    if game.hidden != set(game.by_name):
        sys.exit("the plan left pairs on the board")
    first, last = len(bursts) * (part - 1) // parts, len(bursts) * part // parts
    if not 1 <= part <= parts or first == last:
        sys.exit(f"no part {part} of {parts} in a game of {len(bursts)} bursts")
    opening = bursts[first][0]
    if part > 1:
        print("burst delay 12 " + " ".join(setup(opening, rows)))
        print("board " + opening.board())
    for _, burst, board in bursts[first:last]:
        print(burst)
        print(board)


main()
