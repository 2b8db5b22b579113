#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web edition in Debian's Chromium, headless, each test in a fresh profile.

    page_test.py GROUP      with DRUV_WEB_SITE (the built folder), DRUV_BOARD_TSV,
                            DRUV_ABOUT_NAME and DRUV_ABOUT_EMAIL in the environment

Every expected fact comes from tests/board.tsv and the game's design, never from the page's
own sources: the page is held to the board, not to itself.
"""

import base64
import functools
import http.server
import io
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest
from pathlib import Path

from PIL import Image, ImageChops, ImageStat
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, str(Path(__file__).parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests"))
import boarddata  # noqa: E402
from browser import Browser  # noqa: E402

SITE = Path(os.environ["DRUV_WEB_SITE"]).resolve()
URL = SITE.joinpath("index.html").as_uri()
ABOUT_TEXT = "EPosta:" + os.environ["DRUV_ABOUT_EMAIL"] + " Ad\u0131:" + os.environ["DRUV_ABOUT_NAME"]
ABOUT_TITLE = "Hakk\u0131nda"
BOARD_COLOUR = (0xc0, 0xc0, 0xff)
BACK_COLOUR = (0xff, 0xc0, 0xc0)


BOARD = boarddata.read_board(os.environ["DRUV_BOARD_TSV"])
CELLS = boarddata.of_kind(BOARD, "cell")
LABEL = boarddata.one_of_kind(BOARD, "label")
ABOUT = boarddata.one_of_kind(BOARD, "button")
WINDOW = boarddata.one_of_kind(BOARD, "window")
STRIP = boarddata.one_of_kind(BOARD, "strip", "bottom")
PICTURE = boarddata.one_of_kind(BOARD, "picture")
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


class Rules:
    """The board as designed: a name selects its pair; its symbol then hides both."""

    def __init__(self):
        self.selected = 0
        self.hidden = []

    def click(self, control):
        row = BY_NAME[control]
        if row["role"] == "name":
            self.selected = row["code"]
        elif row["code"] == self.selected:
            self.hidden += [row["control"], pair(self.selected)[0]]

    def visible(self, control):
        return control == ABOUT["control"] or control not in self.hidden

    def next_focus(self, control, step):
        at = [r["control"] for r in TAB_ORDER].index(control)
        n = len(TAB_ORDER)
        for k in range(1, n):
            candidate = TAB_ORDER[(at + step * k) % n]["control"]
            if self.visible(candidate):
                return candidate
        return None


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

    def stage_box(self):
        return self.js("const r = document.getElementById('stage').getBoundingClientRect();"
                       "return [r.left, r.top, r.width, r.height]")

    def point_of(self, row, dx=None, dy=None):
        """Where a point of a control of board.tsv lies in the viewport, in CSS pixels."""
        left, top, width, _ = self.stage_box()
        scale = width / WINDOW["width"]
        x = row["left"] + (row["width"] / 2 if dx is None else dx)
        y = row["top"] + (row["height"] / 2 if dy is None else dy)
        return left + x * scale, top + y * scale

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


class Fidelity(PageTest):
    def check_board_as_designed(self):
        self.open()
        b = self.browser
        b.js("document.activeElement.blur()")
        b.frame()
        ratio = self.ratio

        with self.subTest("the 74 controls stand at the board's rectangles"):
            got = self.js("""
                const s = document.getElementById('stage').getBoundingClientRect();
                const k = s.width / arguments[1];
                const out = {};
                for (const id of arguments[0]) {
                    const r = document.getElementById(id).getBoundingClientRect();
                    out[id] = [(r.left - s.left) / k, (r.top - s.top) / k, r.width / k,
                               r.height / k].map(v => Math.round(v * 100) / 100);
                }
                out.stage = [s.left, s.top, s.width / k, s.height / k];
                return out;""", [page_id(r["control"]) for r in CELLS + [ABOUT]] + ["label"],
                WINDOW["width"])
            for row in CELLS + [ABOUT, LABEL]:
                key = "label" if row is LABEL else page_id(row["control"])
                self.assertEqual(got[key], [row["left"], row["top"], row["width"], row["height"]],
                                 row["control"])
            self.assertEqual(got["stage"], [0, 0, WINDOW["width"], WINDOW["height"]])
            self.assertEqual(b.driver.title, WINDOW["caption"])

        with self.subTest("every caption in its own cell, whole, in its font"):
            found = self.js("""
                const s = document.getElementById('stage').getBoundingClientRect();
                const k = s.width / arguments[1];
                return arguments[0].map(([x, y]) => {
                    const e = document.elementFromPoint(s.left + x * k, s.top + y * k)
                                      .closest('button, #label');
                    const f = getComputedStyle(e);
                    return [e.textContent, e.scrollWidth <= e.clientWidth &&
                            e.scrollHeight <= e.clientHeight, f.fontFamily.split(',')[0],
                            f.fontWeight, f.fontSize];
                });""", [[r["left"] + r["width"] / 2, r["top"] + r["height"] / 2]
                         for r in CELLS + [ABOUT, LABEL]], WINDOW["width"])
            for row, (caption, fits, family, weight, size) in zip(CELLS + [ABOUT, LABEL], found):
                self.assertEqual(caption, row["caption"], row["control"])
                self.assertTrue(fits, f"{row['control']}: the caption does not fit its face")
                expected = {"board": ('"Druv Serif"', "700", "11px"),
                            "default": ('"Druv Sans"', "400", "12px"),
                            "label": ('"Druv Sans"', "700", "35px")}[row["font"]]
                self.assertEqual((family, weight, size), expected, row["control"])
            faces = self.js("return [...document.fonts].map(f => f.family + ' ' + f.weight + ' '"
                            " + f.status).sort()")
            # The three faces the site ships, all in use: none left to a local fallback.
            self.assertEqual(faces, ["Druv Sans bold loaded", "Druv Sans normal loaded",
                                     "Druv Serif bold loaded"])

        with self.subTest("the pictures for this density"):
            pictures = self.js("""return [getComputedStyle(document.getElementById('stage'))
                .backgroundImage, getComputedStyle(document.getElementById(arguments[0]))
                .backgroundImage]""", next(r["control"] for r in CELLS if r["picture"] == "chemist"))
            dense = ratio > 1
            self.assertEqual(["@2x" in p for p in pictures], [dense, dense], pictures)
            self.assertIn(PICTURE["control"], pictures[0])
            self.assertIn("chemist", pictures[1])

        shot = b.screenshot()
        self.assertEqual(shot.size, (round(WINDOW["width"] * ratio),
                                     round(WINDOW["height"] * ratio)))

        def device_box(x0, y0, x1, y1):
            return (round(x0 * ratio), round(y0 * ratio), round(x1 * ratio), round(y1 * ratio))

        def colours_in(box):
            return {c for _, c in shot.crop(box).getcolors(1 << 20)}

        with self.subTest("71 faces in the board colour, the portrait on its own"):
            for row in CELLS:
                l, t, w, h = row["left"], row["top"], row["width"], row["height"]
                # Bands just inside the frame along all four edges, clear of caption and focus.
                # The last column runs past the stage's edge, which cuts it off.
                r = min(l + w, WINDOW["width"] + 1)
                bands = [(l + 1, t + 1, r - 1, t + 4), (l + 1, t + h - 4, r - 1, t + h - 1),
                         (l + 1, t + 1, l + 4, t + h - 1), (r - 4, t + 1, r - 1, t + h - 1)]
                seen = set().union(*(colours_in(device_box(*band)) for band in bands))
                if row["picture"] == "chemist":
                    self.assertGreater(len(seen), 20, "the portrait does not show on " + row["control"])
                else:
                    self.assertEqual(seen, {BOARD_COLOUR}, row["control"])

        with self.subTest("the bottom strip in the back colour"):
            box = device_box(STRIP["left"], STRIP["top"], STRIP["left"] + STRIP["width"],
                             STRIP["top"] + STRIP["height"])
            self.assertEqual(colours_in(box), {BACK_COLOUR})

        with self.subTest("every hole shows the laboratory picture"):
            # The whole board played out; here only the pixels matter.
            self.js("""
                for (const [name, symbol] of arguments[0]) {
                    document.getElementById(name).click();
                    document.getElementById(symbol).click();
                }
                document.activeElement.blur();""", [pair(code) for code in PAIR_CODES])
            b.frame()
            self.assertEqual(len(self.hidden_controls()), 72)
            shot = b.screenshot()
            name = "laboratory@2x.jpg" if ratio > 1 else "laboratory.jpg"
            picture = Image.open(Path(os.environ["DRUV_ASSETS"]) / "images" / name).convert("RGB")
            self.assertEqual(picture.size, device_box(0, 0, PICTURE["width"], PICTURE["height"])[2:])
            for row in CELLS:
                x1 = min(row["left"] + row["width"] - 1, PICTURE["width"])
                y1 = min(row["top"] + row["height"] - 1, PICTURE["height"], LABEL["top"])
                box = device_box(row["left"] + 1, row["top"] + 1, x1, y1)
                diff = ImageStat.Stat(ImageChops.difference(shot.crop(box), picture.crop(box)))
                self.assertLessEqual(max(diff.mean), 2.0, f"the hole of {row['control']}")

    def check_contrast(self, scheme):
        self.browser.cdp("Emulation.setEmulatedMedia",
                         features=[{"name": "prefers-color-scheme", "value": scheme}])
        self.open()
        ratios = self.js("""
            function lum(c) {
                const v = c.match(/\\d+(\\.\\d+)?/g).slice(0, 3).map(Number).map(x => {
                    x /= 255; return x <= 0.03928 ? x / 12.92 : ((x + 0.055) / 1.055) ** 2.4; });
                return 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2];
            }
            return [...document.querySelectorAll('#stage button, #label')].map(e => {
                const s = getComputedStyle(e);
                const [a, b] = [lum(s.color), lum(s.backgroundColor)].sort((x, y) => y - x);
                return [e.id, (a + 0.05) / (b + 0.05)];
            });""")
        for control, value in ratios:
            self.assertGreaterEqual(value, 4.5, f"{control} in a {scheme} scheme")


class Fidelity100(Fidelity):
    def test_the_board_stands_and_looks_as_designed_at_100_percent(self):
        self.check_board_as_designed()

    def test_captions_keep_their_contrast_in_a_light_scheme(self):
        self.check_contrast("light")

    def test_captions_keep_their_contrast_in_a_dark_scheme(self):
        self.check_contrast("dark")


class Fidelity200(Fidelity):
    ratio = 2.0

    def test_the_board_stands_and_looks_as_designed_at_200_percent_with_the_dense_pictures(self):
        self.check_board_as_designed()


class PlayByMouse(PageTest):
    width, height = 900, 600

    def test_a_whole_game_by_mouse_with_misses_between_follows_the_rules(self):
        self.open()
        # After each click the page has handled, what is hidden and what was hidden by it, in
        # order: a listener on the document hears each click after the stage has.
        self.js("window.__clicks = [];"
                "document.addEventListener('click', e => __clicks.push({on: e.target.id,"
                " hidden: [...document.querySelectorAll('#stage button')].filter(b => b.hidden)"
                ".map(b => b.id), hides: __hides.splice(0)}))")
        clicks = []
        for k, code in enumerate(PAIR_CODES):
            name, symbol = pair(code)
            # A miss first: a symbol of another pair still on the board, before and after the name.
            later = [pair(c)[1] for c in PAIR_CODES[k + 1:]]
            clicks += [later[0], name, later[-1], symbol] if later else [symbol, name, symbol]
        # The whole game in one chain of real mouse input, so that it takes one round trip.
        elements = self.js("return arguments[0].map(id => document.getElementById(id))",
                           [page_id(c) for c in clicks])
        chain = self.actions()
        for element in elements:
            chain.move_to_element(element).click()
        chain.perform()
        seen = self.js("return __clicks")
        self.assertEqual([c["on"] for c in seen], [page_id(c) for c in clicks])
        rules = Rules()
        for control, after in zip(clicks, seen):
            hidden_before = list(rules.hidden)
            rules.click(control)
            self.assertEqual(sorted(after["hidden"]), sorted(rules.hidden),
                             f"after a click on {control}")
            gone = [c for c in rules.hidden if c not in hidden_before]
            # The symbol goes first, then its name.
            self.assertEqual(after["hides"], gone, f"the order they went in, {control}")
        self.assertEqual(len(rules.hidden), 72)

    def test_a_mouse_press_slid_off_before_release_clicks_nothing(self):
        self.open()
        self.mouse_click("Helyum")
        he = self.browser.driver.find_element("id", "He")
        hidrojen = self.browser.driver.find_element("id", "Hidrojen")
        self.actions().move_to_element(he).click_and_hold() \
            .move_to_element(hidrojen).release().perform()
        self.assertEqual(self.hidden_controls(), [])
        self.mouse_click("He")
        self.assertEqual(sorted(self.hidden_controls()), ["He", "Helyum"])


class PlayByKeyboard(PageTest):
    width, height = 900, 600

    def test_focus_starts_on_ti_and_tab_walks_the_tab_order_both_ways_round(self):
        self.open()
        self.assertEqual(self.focused(), "Ti")
        order = [page_id(r["control"]) for r in TAB_ORDER]
        walked = []
        for _ in order:
            self.key(Keys.TAB)
            walked.append(self.focused())
        self.assertEqual(walked, order[1:] + order[:1])
        walked = []
        for _ in order:
            self.back_tab()
            walked.append(self.focused())
        self.assertEqual(walked, list(reversed(order)))

    def test_a_whole_game_by_keyboard_alone_with_misses_between(self):
        self.open()
        # Before each Tab, Space or Return the page is asked where the focus is and what is
        # hidden: that is where the key before it left them.
        self.js("window.__keys = [];"
                "addEventListener('keydown', e => ['Tab', ' ', 'Enter'].includes(e.key) &&"
                " __keys.push([document.activeElement.id, [...document.querySelectorAll("
                "'#stage button')].filter(b => b.hidden).map(b => b.id).sort()]), true)")
        rules = Rules()
        here = "Ti"
        chain = self.actions()
        expected = []
        presses = [Keys.SPACE, Keys.RETURN]
        for k, code in enumerate(PAIR_CODES):
            name, symbol = pair(code)
            later = [pair(c)[1] for c in PAIR_CODES[k + 1:]]
            for control in [name] + later[:1] + [symbol]:
                # Tabs to the control the shorter way round.
                order = [r["control"] for r in TAB_ORDER if rules.visible(r["control"])]
                forward = (order.index(control) - order.index(here)) % len(order)
                step = 1 if forward <= len(order) - forward else -1
                while here != control:
                    here = rules.next_focus(here, step)
                    if step > 0:
                        chain.send_keys(Keys.TAB)
                    else:
                        chain.key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT)
                    expected.append([page_id(here), sorted(rules.hidden), f"Tab to {here}"])
                chain.send_keys(presses[k % 2])
                rules.click(control)
                # The focus was on the symbol; it moves on as each of the two buttons goes.
                if not rules.visible(here):
                    here = rules.next_focus(here, 1)
                expected.append([page_id(here), sorted(rules.hidden), f"a press on {control}"])
        # The whole game in one chain of key presses, so that it takes one round trip.
        chain.perform()
        seen = self.js("return __keys.slice(1).concat([[document.activeElement.id,"
                       " [...document.querySelectorAll('#stage button')].filter(b => b.hidden)"
                       ".map(b => b.id).sort()]])")
        self.assertEqual(len(seen), len(expected))
        for got, (focus, hidden, after) in zip(seen, expected):
            self.assertEqual(got, [focus, hidden], f"after {after}")
        self.assertEqual(len(rules.hidden), 72)
        self.assertEqual(seen[-1][0], "about-button")

    def test_a_press_beside_the_buttons_leaves_the_focus_where_it_was(self):
        self.open()
        left, top, width, height = self.stage_box()
        # Above the stage, the strip below the label, the label.
        points = [(left + width / 2, top / 2), self.point_of(STRIP, STRIP["width"] / 2),
                  self.point_of(LABEL)]
        self.assertGreater(top, 2, "no room around the stage at this size")
        for x, y in points:
            for kind in ("mousePressed", "mouseReleased"):
                self.browser.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y,
                                 button="left", clickCount=1)
            self.assertEqual(self.focused(), "Ti", f"after a press at {x:.0f}, {y:.0f}")
        self.key(Keys.SPACE)
        self.key(Keys.TAB)
        self.assertEqual(self.focused(), page_id(TAB_ORDER[1]["control"]))

    def test_a_vanished_button_leaves_the_focus_order(self):
        self.open()
        self.mouse_click("Kalsiyum")  # tab index 23
        self.mouse_click("Ca")        # tab index 1
        self.js("document.getElementById('Ti').focus()")
        self.key(Keys.TAB)
        self.assertEqual(self.focused(), "K\u00fck\u00fcrt")
        self.back_tab()
        self.assertEqual(self.focused(), "Ti")
        self.js("document.getElementById('Li').focus()")
        self.back_tab()
        self.assertEqual(self.focused(), "Cr")


class PlayByTouch(PageTest):
    width, height = 900, 600

    def setUp(self):
        super().setUp()
        self.open()
        self.js("window.__mouse = 0; for (const t of ['mousedown', 'mouseup', 'click'])"
                " document.addEventListener(t, () => ++__mouse, true)")

    def tearDown(self):
        self.assertEqual(self.js("return __mouse"), 0, "the browser made up mouse events")

    def test_a_tap_on_a_name_and_a_tap_on_its_symbol_match_once(self):
        self.tap("Helyum")
        self.tap("H")
        self.assertEqual(self.hidden_controls(), [])
        self.tap("He")
        self.assertEqual(self.hides(), ["He", "Helyum"])
        self.assertEqual(self.focused(), "about-button", "the focus moves on from He")

    def test_a_second_finger_does_nothing_while_the_first_is_down(self):
        self.tap("Helyum")
        h, he = self.point_of(BY_NAME["H"]), self.point_of(BY_NAME["He"])
        # The first finger on the wrong symbol, a second one taps the right one meanwhile.
        self.touch("touchStart", (0, h))
        self.touch("touchStart", (0, h), (1, he))
        self.touch("touchEnd", (1, he))
        self.touch("touchEnd", (0, h))
        self.browser.frame()
        self.assertEqual(self.hidden_controls(), [])
        # A finger down while another was, lifted after it: still nothing.
        self.touch("touchStart", (0, h))
        self.touch("touchStart", (0, h), (1, he))
        self.touch("touchEnd", (0, h))
        self.touch("touchEnd", (1, he))
        self.browser.frame()
        self.assertEqual(self.hidden_controls(), [])
        # All lifted, the next first finger counts again.
        self.tap("He")
        self.assertEqual(sorted(self.hidden_controls()), ["He", "Helyum"])

    def test_a_finger_slid_off_before_lifting_does_nothing_and_one_slid_back_presses(self):
        self.tap("Helyum")
        he, off = self.point_of(BY_NAME["He"]), self.point_of(BY_NAME["Hidrojen"])
        self.touch("touchStart", (0, he))
        self.touch("touchMove", (0, off))
        self.touch("touchEnd", (0, off))
        self.browser.frame()
        self.assertEqual(self.hidden_controls(), [])
        self.touch("touchStart", (0, he))
        self.touch("touchMove", (0, off))
        self.touch("touchMove", (0, he))
        self.touch("touchEnd", (0, he))
        self.browser.frame()
        self.assertEqual(sorted(self.hidden_controls()), ["He", "Helyum"])

    def test_a_whole_game_by_taps(self):
        rules = Rules()
        for code in PAIR_CODES:
            for control in pair(code):
                self.tap(control)
                rules.click(control)
            self.assertEqual(sorted(self.hidden_controls()), sorted(rules.hidden))
        self.assertEqual(len(self.hidden_controls()), 72)


class AboutBox(PageTest):
    width, height = 900, 600

    def dialog(self):
        return self.js("""const d = document.getElementById('about');
            return {open: d.open, modal: d.matches(':modal'),
                    buttons: [...d.querySelectorAll('button')].map(b => b.textContent),
                    title: d.querySelector('h1').textContent,
                    text: d.querySelector('p').textContent,
                    focus: document.activeElement.id}""")

    def check_open(self):
        box = self.dialog()
        self.assertEqual((box["open"], box["modal"]), (True, True))
        self.assertEqual(box["title"], ABOUT_TITLE)
        self.assertEqual(box["text"], ABOUT_TEXT)
        self.assertEqual(box["buttons"], ["OK"])
        self.assertEqual(box["focus"], "about-ok")

    def check_closed(self):
        box = self.dialog()
        self.assertFalse(box["open"])
        self.assertEqual(box["focus"], "about-button", "the focus comes back")

    def test_by_mouse_the_box_opens_over_a_selection_and_leaves_it_alone(self):
        self.open()
        self.mouse_click("Helyum")
        self.mouse_click(ABOUT["control"])
        self.check_open()
        # The board under the box takes no click.
        self.js("document.getElementById('He').click()")
        self.assertEqual(self.hidden_controls(), [])
        ok = self.browser.driver.find_element("id", "about-ok")
        self.actions().move_to_element(ok).click().perform()
        self.check_closed()
        self.mouse_click("He")
        self.assertEqual(sorted(self.hidden_controls()), ["He", "Helyum"])

    def test_by_keyboard_space_and_return_open_it_and_return_and_escape_close_it(self):
        self.open()
        for opener, closer in [(Keys.SPACE, Keys.RETURN), (Keys.RETURN, Keys.ESCAPE)]:
            self.js("document.getElementById('He').focus()")  # tab index 64, About is 65
            self.key(Keys.TAB)
            self.assertEqual(self.focused(), "about-button")
            self.key(opener)
            self.check_open()
            self.key(closer)
            self.check_closed()

    def test_by_touch_a_tap_opens_it_and_a_tap_on_ok_closes_it(self):
        self.open()
        self.tap(ABOUT["control"])
        self.check_open()
        r = self.js("const r = document.getElementById('about-ok').getBoundingClientRect();"
                    "return [r.left + r.width / 2, r.top + r.height / 2]")
        self.touch("touchStart", (0, r))
        self.touch("touchEnd", (0, r))
        self.browser.frame()
        self.check_closed()
        self.tap(ABOUT["control"])
        self.check_open()


class Accessibility(PageTest):
    def tree(self):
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

    def buttons(self):
        return [n["name"]["value"] for n in self.tree() if n["role"]["value"] == "button"]

    def test_screen_readers_find_the_73_buttons_in_tab_order_and_the_label(self):
        self.open()
        self.assertEqual(self.buttons(), [r["caption"] for r in TAB_ORDER])
        texts = [n["name"]["value"] for n in self.tree() if n["role"]["value"] == "StaticText"]
        self.assertIn(LABEL["caption"], texts)
        self.assertEqual(self.browser.driver.title, WINDOW["caption"])

    def test_each_board_button_says_which_of_its_pair_it_is(self):
        self.open()
        words = {"symbol": "Element sembol\u00fc", "name": "Element ad\u0131"}
        described = [n.get("description", {}).get("value", "") for n in self.tree()
                     if n["role"]["value"] == "button"]
        self.assertEqual(described, [words.get(r.get("role"), "") for r in TAB_ORDER])

    def test_a_matched_pair_leaves_the_tree(self):
        self.open()
        self.mouse_click("Helyum")
        self.mouse_click("He")
        expected = [r["caption"] for r in TAB_ORDER if r["control"] not in ("He", "Helyum")]
        self.assertEqual(self.buttons(), expected)
        self.assertEqual(len(expected), 71)


class QuietServer(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Anywhere(PageTest):
    width, height = 900, 600

    def requested(self, page):
        """Every request the page made, itself included; the browser's own pages aside."""
        urls = []
        for entry in self.browser.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent" and \
                    message["params"].get("documentURL", "").startswith(page):
                urls.append(message["params"]["request"]["url"])
        return urls

    def play_a_pair(self):
        self.mouse_click("Helyum")
        self.mouse_click("He")
        self.assertEqual(sorted(self.hidden_controls()), ["He", "Helyum"])

    def test_from_disk_with_the_network_off_it_plays_a_pair_and_asks_only_its_folder(self):
        self.browser.cdp("Network.enable")
        self.browser.cdp("Network.emulateNetworkConditions", offline=True, latency=0,
                         downloadThroughput=-1, uploadThroughput=-1)
        self.open()
        self.play_a_pair()
        urls = self.requested(URL)
        self.assertIn(URL, urls)
        self.assertIn(SITE.joinpath("fonts", "druv-serif-bold.woff2").as_uri(), urls)
        folder = SITE.as_uri() + "/"
        self.assertEqual([u for u in urls if not u.startswith(folder)], [])

    def test_served_over_http_a_whole_game_keeps_nothing_and_asks_only_its_folder(self):
        server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(QuietServer, directory=str(SITE)))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        origin = f"http://127.0.0.1:{server.server_port}"
        self.browser.cdp("Network.enable")
        self.open(origin + "/index.html")
        for code in PAIR_CODES:
            for control in pair(code):
                self.mouse_click(control)
        self.assertEqual(len(self.hidden_controls()), 72)
        kept = self.browser.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            (async () => ({
                cookies: document.cookie,
                local: localStorage.length,
                session: sessionStorage.length,
                indexedDB: (await indexedDB.databases()).length,
                caches: (await caches.keys()).length,
                workers: (await navigator.serviceWorker.getRegistrations()).length,
            }))().then(done);""")
        self.assertEqual(kept, {"cookies": "", "local": 0, "session": 0, "indexedDB": 0,
                                "caches": 0, "workers": 0})
        cookies = self.browser.cdp("Network.getCookies", urls=[origin + "/"])["cookies"]
        self.assertEqual(cookies, [])
        usage = self.browser.cdp("Storage.getUsageAndQuota", origin=origin)
        self.assertEqual(usage["usage"], 0, usage)
        urls = self.requested(origin)
        self.assertIn(origin + "/index.html", urls)
        # 900 CSS pixels wide, each stage pixel is more than one of the screen's.
        self.assertIn(origin + "/images/laboratory@2x.jpg", urls)
        self.assertEqual([u for u in urls if not u.startswith(origin + "/")], [])

    def test_every_screen_shows_the_whole_stage_with_its_aspect_kept(self):
        self.open()
        aspect = WINDOW["width"] / WINDOW["height"]
        for width, height in [(360, 640), (640, 360), (1366, 768), (3840, 2160)]:
            for ratio in (1, 1.5, 2):
                with self.subTest(f"{width} x {height} at {ratio}"):
                    self.browser.viewport(width, height, ratio, mobile=width < 1000)
                    # Headless Chromium tells a page of an emulated ratio alone no change, as a
                    # real screen would; each screen gets the page afresh, as a device would.
                    # Only the first one is seen by a page already open, resized.
                    if (width, ratio) != (360, 1):
                        self.open()
                    self.browser.frame()
                    left, top, w, h = self.stage_box()
                    self.assertGreaterEqual(left, -0.01)
                    self.assertGreaterEqual(top, -0.01)
                    self.assertLessEqual(left + w, width + 0.01)
                    self.assertLessEqual(top + h, height + 0.01)
                    self.assertTrue(abs(w - width) < 0.5 or abs(h - height) < 0.5,
                                    "the stage does not fill the screen one way")
                    self.assertAlmostEqual(w / h, aspect, delta=0.002)
                    dense = self.js("return getComputedStyle(document.getElementById('stage'))"
                                    ".backgroundImage.includes('@2x')")
                    self.assertEqual(dense, w / WINDOW["width"] * ratio > 1)
                    # What the screen shows at two far corners of the stage.
                    for row, dx, dy, colour in [
                            (BY_NAME[TAB_ORDER[1]["control"]], 6, 8, BOARD_COLOUR),
                            (STRIP, STRIP["width"] - 4, 2.5, BACK_COLOUR)]:
                        x, y = self.point_of(row, dx, dy)
                        shot = self.browser.cdp("Page.captureScreenshot", format="png", clip={
                            "x": x, "y": y, "width": 1, "height": 1, "scale": 1})
                        pixel = Image.open(io.BytesIO(base64.b64decode(shot["data"]))) \
                            .convert("RGB").getpixel((0, 0))
                        self.assertEqual(pixel, colour, f"at {row['control']}")


class WithoutWebAssembly(PageTest):
    # V8 without its compilers has no WebAssembly at all, as some locked-down browsers.
    flags = ("--js-flags=--jitless",)

    def check_message(self):
        shown = self.js("""return [...document.body.querySelectorAll('*')]
            .filter(e => e.checkVisibility() && e.children.length === 0 && e.textContent.trim())
            .map(e => e.textContent)""")
        self.assertEqual(len(shown), 1, shown)
        self.assertIn("WebAssembly", shown[0])
        self.assertNotIn("\n", shown[0])
        self.assertFalse(self.js("return document.getElementById('stage').checkVisibility()"))

    def test_without_webassembly_the_page_says_so_in_one_line(self):
        self.browser.open(URL, state="failed")
        self.check_message()


class BrokenCore(PageTest):
    def test_a_core_that_fails_to_load_is_said_in_one_line_too(self):
        copy = Path(tempfile.mkdtemp(prefix="druv-web-broken-"))
        self.addCleanup(shutil.rmtree, copy)
        shutil.copytree(SITE, copy / "site")
        script = copy / "site" / "druv.js"
        text = script.read_text(encoding="utf-8")
        start = text.index("AGFzbQ")  # "\0asm", the start of every WebAssembly module
        script.write_text(text[:start] + "AAAA" + text[start + 4:], encoding="utf-8")
        self.browser.open((copy / "site" / "index.html").as_uri(), state="failed")
        WithoutWebAssembly.check_message(self)


class Firefox(unittest.TestCase):
    def test_firefox_esr_draws_the_whole_board_from_disk(self):
        home = Path(tempfile.mkdtemp(prefix="druv-web-firefox-"))
        self.addCleanup(shutil.rmtree, home)
        shot = home / "shot.png"
        width, height = 900, 600
        subprocess.run(["firefox-esr", "--headless", "--no-remote", "--profile", str(home),
                        "--screenshot", str(shot), f"--window-size={width},{height}", URL],
                       env=dict(os.environ, HOME=str(home), MOZ_HEADLESS="1"),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120,
                       check=True)
        image = Image.open(shot).convert("RGB")
        scale = min(image.width / WINDOW["width"], image.height / WINDOW["height"])
        left = (image.width - WINDOW["width"] * scale) / 2
        top = (image.height - WINDOW["height"] * scale) / 2

        def at(x, y):
            return image.getpixel((int(left + x * scale), int(top + y * scale)))

        def near(a, b):
            return max(abs(p - q) for p, q in zip(a, b)) <= 2

        for row in CELLS:
            if row["picture"] != "chemist":
                colour = at(row["left"] + 3, row["top"] + 3)
                self.assertTrue(near(colour, BOARD_COLOUR), f"{row['control']}: {colour}")
        colour = at(STRIP["left"] + 3, STRIP["top"] + 2.5)
        self.assertTrue(near(colour, BACK_COLOUR), colour)


if __name__ == "__main__":
    group = sys.argv[1]
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(globals()[group])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)
