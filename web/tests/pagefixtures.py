# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

"""What every page test group stands on: the board as designed, read from tests/board.tsv, and
a test case that opens the page in a fresh browser and profile and works its controls.

Every expected fact comes from tests/board.tsv and the game's design, never from the page's
own sources: the page is held to the board, not to itself.
"""

import functools
import http.server
import os
import sys
import threading
import unittest
from pathlib import Path

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, str(Path(__file__).parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests"))
import boarddata  # noqa: E402
import gamemodel  # noqa: E402
from browser import Browser  # noqa: E402

SITE = Path(os.environ["DRUV_WEB_SITE"]).resolve()
URL = SITE.joinpath("index.html").as_uri()


about_text = boarddata.about_line
ABOUT_TEXT = about_text(os.environ["DRUV_ABOUT_NAME"], os.environ["DRUV_ABOUT_EMAIL"])
ABOUT_TITLE = "Hakk\u0131nda"
DEVICE_BYTES = boarddata.read_weights()["device"]
# Screens that schools have, as CSS pixels, device pixels to a CSS pixel and whether it is a
# phone or tablet: laptops at 100 to 200 %, phones and a tablet both ways up, 4K boards at
# 100 and 150 %.
SCREENS = [(1366, 768, 1, False), (1366, 768, 1.5, False), (1366, 768, 2, False),
           (360, 640, 3, True), (640, 360, 3, True), (768, 1024, 2, True), (1024, 768, 2, True),
           (3840, 2160, 1, False), (2560, 1440, 1.5, False)]


BOARD = boarddata.read_board(os.environ["DRUV_BOARD_TSV"])
CELLS = boarddata.of_kind(BOARD, "cell")
LABEL = boarddata.one_of_kind(BOARD, "label")
ABOUT = boarddata.one_of_kind(BOARD, "button")
WINDOW = boarddata.one_of_kind(BOARD, "window")
STRIP = boarddata.one_of_kind(BOARD, "strip", "bottom")
PICTURE = boarddata.one_of_kind(BOARD, "picture")
# The portrait photograph on He, as designed, in stage pixels.
CHEMIST = boarddata.one_of_kind(BOARD, "portrait", "chemist")
CHEMIST_SIZE = (CHEMIST["width"], CHEMIST["height"])
# Every cell's face is the board's colour, and the window's the back of it.
(BOARD_COLOUR,) = {boarddata.colour(r) for r in CELLS}
BACK_COLOUR = boarddata.colour(WINDOW)
BY_NAME = {r["control"]: r for r in CELLS}
# The controls that take the focus, in tab order; the label does not.
TAB_ORDER = sorted(CELLS + [ABOUT], key=lambda r: r["tab"])
PAIR_CODES = sorted({r["code"] for r in CELLS})


def pair(code):
    members = [r for r in CELLS if r["code"] == code]
    return (next(r["control"] for r in members if r["role"] == "name"),
            next(r["control"] for r in members if r["role"] == "symbol"))


def page_id(control):
    return "about-button" if control == ABOUT["control"] else control


def fresh_game():
    """The tests' model of a game as it starts, on the board as designed."""
    return gamemodel.Game(BOARD)


class PageTest(unittest.TestCase):
    """One fresh browser and profile per test."""

    flags = ()
    width, height, ratio = 637, 342, 1.0

    def setUp(self):
        self.browser = Browser(self.flags)
        self.addCleanup(self.browser.close)
        self.browser.viewport(self.width, self.height, self.ratio)

    def open(self, url=URL):
        self.browser.open(url)
        self.browser.js("window.__hides = [];"
                        "new MutationObserver(ms => ms.forEach(m => m.target.hidden &&"
                        " __hides.push(m.target.id))).observe(document.getElementById('stage'),"
                        " {subtree: true, attributes: true, attributeFilter: ['hidden']});")

    def js(self, script, *args):
        return self.browser.js(script, *args)

    def hidden_controls(self):
        return self.js("return [...document.querySelectorAll('#stage button')]"
                       ".filter(b => b.hidden).map(b => b.id)")

    def hides(self):
        return self.js("return __hides.splice(0)")

    def focused(self):
        return self.js("const a = document.activeElement; return a ? a.id : null")

    def tab_walk(self):
        """Tab pressed once for each control of the tab order; where the focus went each time,
        and the order it should have gone in, from the control after Ti round to Ti."""
        order = [page_id(r["control"]) for r in TAB_ORDER]
        walked = []
        for _ in order:
            self.key(Keys.TAB)
            walked.append(self.focused())
        return walked, order[1:] + order[:1]

    def stage_box(self):
        return self.js("const r = document.getElementById('stage').getBoundingClientRect();"
                       "return [r.left, r.top, r.width, r.height]")

    def turn(self):
        """How the stage stands on the screen: 0 upright, 1 turned a quarter clockwise (its top
        to the right), -1 turned anticlockwise; told by where the label, at the foot of the
        board, is drawn."""
        left, top, width, height = self.stage_box()
        if width >= height:
            return 0
        label = self.js("const r = document.getElementById('label').getBoundingClientRect();"
                        "return r.left + r.width / 2")
        return 1 if label < left + width / 2 else -1

    def point_of(self, row, dx=None, dy=None):
        """Where a point of a control of board.tsv lies in the viewport, in CSS pixels."""
        left, top, width, height = self.stage_box()
        x = row["left"] + (row["width"] / 2 if dx is None else dx)
        y = row["top"] + (row["height"] / 2 if dy is None else dy)
        turn = self.turn()
        if turn == 0:
            scale = width / WINDOW["width"]
            return left + x * scale, top + y * scale
        scale = height / WINDOW["width"]
        if turn > 0:
            return left + width - y * scale, top + x * scale
        return left + y * scale, top + height - x * scale

    def accessibility_tree(self):
        """What assistive technology is shown, in reading order, without the ignored nodes."""
        nodes = self.browser.cdp("Accessibility.getFullAXTree")["nodes"]
        by_id = {n["nodeId"]: n for n in nodes}
        root = next(n for n in nodes if "parentId" not in n)
        order = []

        def walk(node):
            order.append(node)
            for child in node.get("childIds", []):
                if child in by_id:
                    walk(by_id[child])
        walk(root)
        return [n for n in order if not n.get("ignored")]

    def actions(self):
        # Selenium moves the pointer over a quarter of a second unless told otherwise; the page
        # sees the same events either way.
        return ActionChains(self.browser.driver, duration=0)

    def mouse_click(self, control):
        element = self.browser.driver.find_element("id", page_id(control))
        self.actions().move_to_element(element).click().perform()

    def touch(self, kind, *points):
        self.browser.cdp("Input.dispatchTouchEvent", type=kind,
                         touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in points])

    def tap(self, control, finger=0):
        row = ABOUT if control == ABOUT["control"] else BY_NAME[control]
        point = self.point_of(row)
        self.touch("touchStart", (finger, point))
        self.touch("touchEnd", (finger, point))
        self.browser.frame()

    def key(self, *keys):
        self.actions().send_keys(*keys).perform()

    def back_tab(self):
        self.actions().key_down(Keys.SHIFT).send_keys(Keys.TAB) \
            .key_up(Keys.SHIFT).perform()


class QuietServer(http.server.SimpleHTTPRequestHandler):
    headers_to_send = {}

    def end_headers(self):
        for name, value in self.headers_to_send.items():
            self.send_header(name, value)
        super().end_headers()

    def log_message(self, *args):
        pass


def serve(test, folder, headers=None):
    """Serves folder on 127.0.0.1 at a port of its own, with these headers on every answer,
    until the test ends; gives the origin."""
    handler = type("Handler", (QuietServer,), {"headers_to_send": dict(headers or {})})
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(handler, directory=str(folder)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    test.addCleanup(server.server_close)
    test.addCleanup(server.shutdown)
    return f"http://127.0.0.1:{server.server_port}"


def shown_pictures(test):
    """The files the stage and the portrait are drawn from, their pixel widths, and how many
    device pixels wide each is drawn."""
    got = test.js("""
        const s = document.getElementById('stage');
        // Turned a quarter on an upright phone, the stage's width runs down the screen.
        const r = s.getBoundingClientRect();
        const k = Math.max(r.width, r.height) / arguments[0] * devicePixelRatio;
        const url = e => getComputedStyle(e).backgroundImage.match(/url\\("([^"]+)"\\)/)[1];
        return [[url(s), k], [url(document.getElementById(arguments[1])), k]];""",
        int(WINDOW["width"]), next(r["control"] for r in CELLS if r["picture"] == "chemist"))
    out = []
    for (url, k), width in zip(got, (int(PICTURE["width"]), CHEMIST_SIZE[0])):
        name = url.rsplit("/", 1)[1]
        out.append((name, Image.open(SITE / "images" / name).width, width * k))
    return out
