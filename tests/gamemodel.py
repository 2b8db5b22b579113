# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The tests' own model of a game on the board of board.tsv, what every front end must do:

- a name button, clicked or activated, selects its pair; a symbol button of the selected pair
  hides itself and then its name; anything else changes nothing;
- the focus starts on the control of tab index 0; Tab and Shift+Tab walk the controls that can
  take it (visible buttons, the About button among them) by tab index, round at either end;
- a mouse click on a button gives it the focus before it acts; a click on a hole gives nothing;
- Space and Return activate the focused button;
- a button that is hidden while it has the focus hands it on as Tab would.

Written from the design, as board.tsv is, and never from the game's own rules.
"""

from boarddata import of_kind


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
        # In the order they went: a front end that hides a pair the other way round is wrong.
        self.hidden = []
        self.selected = 0
        self.focus = self.chain[0]

    def visible(self, control):
        return control not in self.hidden

    def step(self, control, by):
        """Where Tab (by 1) or Shift+Tab (by -1) takes the focus from control."""
        at = self.chain.index(control)
        for k in range(1, len(self.chain) + 1):
            candidate = self.chain[(at + by * k) % len(self.chain)]
            if self.visible(candidate):
                return candidate
        return None

    def hide(self, control):
        if control in self.hidden:
            return
        self.hidden.append(control)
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
        """which: tab, back (Shift+Tab), space or return."""
        if which in ("tab", "back"):
            self.focus = self.step(self.focus, 1 if which == "tab" else -1)
        elif self.focus in self.by_name:
            self.activate(self.focus)

    def board(self):
        """One letter a cell in grid order: b a button, h a hole."""
        return "".join("h" if r["control"] in self.hidden else "b" for r in self.cells)

    def remaining_pairs(self):
        return [r["control"] for r in self.cells
                if r["role"] == "name" and self.visible(r["control"])]
