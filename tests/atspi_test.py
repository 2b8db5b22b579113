# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Plays the game through AT-SPI, the interface screen readers use.

    atspi_test.py GAME BOARD-TSV

Needs a display (atspi.sh gives it one) and a session bus of the test's own, which starts the
accessibility bus and its registry itself. What a reader must find, letter for letter and
place for place, comes from the tests' own board table, not from the game.
"""

import os
import subprocess
import sys
import time

import pyatspi

import boarddata

ROLES = {"cell": "push button", "button": "push button", "label": "label"}

BOARD = boarddata.read_board(sys.argv[2])
TITLE = boarddata.one_of_kind(BOARD, "window")["caption"]
# What a reader meets in the window, in grid order: top to bottom, left to right.
EXPECTED = sorted(
    (row["top"], row["left"], ROLES[row["kind"]], row["caption"], row["width"], row["height"])
    for row in BOARD if row["kind"] in ROLES)

ON_BOARD = (pyatspi.STATE_VISIBLE, pyatspi.STATE_SHOWING, pyatspi.STATE_SENSITIVE)


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, predicate, seconds=60.0):
    """Polls PREDICATE until it holds; the bound only guards against a hang."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = predicate()
        if result:
            return result
        time.sleep(0.05)
    fail("timed out waiting for " + what)


def find_application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.get_process_id() == pid:
            return application
    return None


def on_board(accessible):
    states = accessible.getState()
    return all(states.contains(state) for state in ON_BOARD)


def press(buttons, caption):
    button = buttons[caption]
    action = button.queryAction()
    names = [action.getName(index) for index in range(action.nActions)]
    if "Press" not in names:
        fail("%r offers no Press action (it offers %r)" % (caption, names))
    # Qt animates the press; its click lands a tenth of a second later, after those of the
    # presses before it. What follows waits for a click's effect, or for that of a later one.
    if not action.doAction(names.index("Press")):
        fail("the Press action of %r answered false" % caption)


def expect_gone(buttons, *captions):
    for caption in captions:
        wait_for("%r to leave the board" % caption, lambda: not on_board(buttons[caption]))
        action = buttons[caption].queryAction()
        if action.nActions != 0:
            names = [action.getName(index) for index in range(action.nActions)]
            fail("the hidden %r still offers %r" % (caption, names))


def closed(accessible):
    """True once the window accessible stands for is no longer shown."""
    try:
        states = accessible.getState()
    except Exception:
        return True
    return states.contains(pyatspi.STATE_DEFUNCT) or not states.contains(pyatspi.STATE_SHOWING)


def find_button(accessible, names):
    """The first push button named one of names under accessible, depth first."""
    if accessible is None:
        return None
    if accessible.getRoleName() == "push button" and accessible.name in names:
        return accessible
    for index in range(accessible.childCount):
        found = find_button(accessible.getChildAtIndex(index), names)
        if found is not None:
            return found
    return None


def check_about_box_holds_the_board(application, buttons):
    """While the About box is open, Press reaches neither the board nor Hakkinda."""
    press(buttons, "Hakk\u0131nda")
    wait_for("the About box", lambda: application.childCount == 2)
    box = next(application.getChildAtIndex(index) for index in range(application.childCount)
               if application.getChildAtIndex(index).name == "Hakk\u0131nda")
    press(buttons, "Argon")
    press(buttons, "Ar")
    press(buttons, "Hakk\u0131nda")
    ok = find_button(box, ("OK", "&OK"))
    if ok is None:
        fail("the About box has no OK button")
    action = ok.queryAction()
    action.doAction([action.getName(i) for i in range(action.nActions)].index("Press"))
    # The OK's click comes after the three before it: once the box has gone, they have been
    # taken, and a second box would stand.
    wait_for("the About box to close", lambda: closed(box))
    for caption in ("Argon", "Ar"):
        if not on_board(buttons[caption]):
            fail("a Press on %r with the About box open took it off the board" % caption)
    if application.childCount != 1:
        fail("a Press on Hakk\u0131nda with the box open left %d windows once it was closed"
             % application.childCount)


def main():
    game = subprocess.Popen(
        [sys.argv[1]], env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"))
    try:
        application = wait_for("the game on the accessibility bus",
                               lambda: find_application(game.pid))
        if application.name != "D.R.U.V.":
            fail("the application is announced as %r" % application.name)
        if application.childCount != 1:
            fail("the application has %d windows" % application.childCount)
        frame = application.getChildAtIndex(0)
        if (frame.getRoleName(), frame.name) != ("frame", TITLE):
            fail("the window is a %r named %r" % (frame.getRoleName(), frame.name))

        children = [frame.getChildAtIndex(index) for index in range(frame.childCount)]
        origin = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        found = []
        for child in children:
            box = child.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            found.append((box.y - origin.y, box.x - origin.x, child.getRoleName(), child.name,
                          box.width, box.height))
        found.sort()
        if len(found) != len(EXPECTED):
            fail("the window holds %d controls, not %d" % (len(found), len(EXPECTED)))
        for got, want in zip(found, EXPECTED):
            if got != want:
                fail("in grid order, a reader finds %r where %r belongs" % (got, want))
        buttons = {child.name: child for child in children if child.getRoleName() == "push button"}
        if not all(on_board(button) for button in buttons.values()):
            fail("not every button is on the board at start")

        press(buttons, "Helyum")
        press(buttons, "He")
        expect_gone(buttons, "He", "Helyum")

        # A hidden name must not replace the selection, whoever presses it.
        press(buttons, "Hidrojen")
        press(buttons, "H")
        expect_gone(buttons, "H", "Hidrojen")
        press(buttons, "Kripton")
        hidden = buttons["Hidrojen"].queryAction()
        for index in range(hidden.nActions):
            if hidden.doAction(index):
                fail("the hidden Hidrojen took its action %r" % hidden.getName(index))
        # Had Hidrojen been selected, Kr would not match.
        press(buttons, "Kr")
        expect_gone(buttons, "Kr", "Kripton")

        still = sorted(caption for caption, button in buttons.items() if not on_board(button))
        if still != sorted(["He", "Helyum", "H", "Hidrojen", "Kr", "Kripton"]):
            fail("off the board: %r" % still)
        check_about_box_holds_the_board(application, buttons)
        if game.poll() is not None:
            fail("the game ended with status %d" % game.returncode)
    finally:
        if game.poll() is None:
            game.terminate()
        game.wait()
    print("ok: the game played through AT-SPI, and the About box held the board")


main()
