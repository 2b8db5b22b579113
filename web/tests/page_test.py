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
import html.parser
import http.server
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest
import urllib.parse
from pathlib import Path

from PIL import Image, ImageChops, ImageStat
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, str(Path(__file__).parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests"))
import boarddata  # noqa: E402
from browser import Browser, Firefox as FirefoxBrowser  # noqa: E402

SITE = Path(os.environ["DRUV_WEB_SITE"]).resolve()
URL = SITE.joinpath("index.html").as_uri()


def about_text(name, email):
    """The About box's line as designed, for an author's name and address."""
    return "EPosta:" + email + " Ad\u0131:" + name


ABOUT_TEXT = about_text(os.environ["DRUV_ABOUT_NAME"], os.environ["DRUV_ABOUT_EMAIL"])
ABOUT_TITLE = "Hakk\u0131nda"
BOARD_COLOUR = (0xc0, 0xc0, 0xff)
BACK_COLOUR = (0xff, 0xc0, 0xc0)
# The portrait photograph on He, as designed, in stage pixels.
CHEMIST_SIZE = (104, 123)
# The most a device may load of the site, whatever its screen.
DEVICE_BYTES = 450 * 1024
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
        self.assertEqual(*self.tab_walk())
        order = [page_id(r["control"]) for r in TAB_ORDER]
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

    # Return, Enter on the keypad, and Space as the keyboard sends them while held down.
    HELD_KEYS = [("return",       "Enter", "Enter",       13, "\r"),
                 ("keypad enter", "Enter", "NumpadEnter", 13, "\r"),
                 ("space",        " ",     "Space",       32, " ")]

    def hold(self, key, code, vk, text, repeats):
        """The key pressed, repeated by the keyboard as when held, and released."""
        for k in range(repeats + 1):
            self.browser.cdp("Input.dispatchKeyEvent", type="keyDown", key=key, code=code,
                             windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk, text=text,
                             autoRepeat=k > 0)
        self.browser.cdp("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                         windowsVirtualKeyCode=vk, nativeVirtualKeyCode=vk)

    def test_a_key_held_down_presses_its_button_once_and_not_the_next_one_the_focus_reaches(self):
        for what, key, code, vk, text in self.HELD_KEYS:
            with self.subTest(f"held {what}"):
                self.open()
                # Kalsiyum, then Ca held: the pair goes and the focus moves on to Kükürt, a
                # name that a repeat would select, so that Enter on S would take both away.
                self.js("document.getElementById('Kalsiyum').focus()")
                self.hold(key, code, vk, text, 0)
                self.js("document.getElementById('Ca').focus()")
                self.hold(key, code, vk, text, 8)
                self.assertEqual(sorted(self.hidden_controls()), ["Ca", "Kalsiyum"])
                self.assertEqual(self.focused(), "K\u00fck\u00fcrt")
                self.js("document.getElementById('S').focus()")
                self.hold(key, code, vk, text, 0)
                self.assertEqual(sorted(self.hidden_controls()), ["Ca", "Kalsiyum"],
                                 "a repeat of the held key pressed K\u00fck\u00fcrt")
                # Held on Hakkında, the box opens and stays open.
                self.js("document.getElementById('about-button').focus()")
                self.hold(key, code, vk, text, 8)
                self.assertTrue(self.js("return document.getElementById('about').open"))
                self.assertEqual(self.focused(), "about-ok")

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

    def test_tab_from_the_pages_body_goes_to_the_first_button_and_shift_tab_to_the_last(self):
        first = TAB_ORDER[0]["control"]
        first_pair = pair(BY_NAME[first]["code"])
        # With nothing focused: what has gone from the board, the key, and which way round.
        for gone, back in [((), False), ((), True), (first_pair, False)]:
            with self.subTest(f"{'Shift+Tab' if back else 'Tab'} with {list(gone)} gone"):
                self.open()
                rules = Rules()
                for control in gone:
                    self.mouse_click(control)
                    rules.click(control)
                self.js("document.activeElement.blur()")
                self.assertEqual(self.js("return document.activeElement.tagName"), "BODY")
                self.back_tab() if back else self.key(Keys.TAB)
                shown = [r["control"] for r in TAB_ORDER if rules.visible(r["control"])]
                self.assertEqual(self.focused(), page_id(shown[-1] if back else shown[0]))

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


class PlayByPen(PageTest):
    """A pen on an interactive board or a tablet, as Chromium hands it to the page: pointer
    events of the pen type, with the mouse's events and click after them."""

    width, height = 900, 600

    def pen(self, kind, point, button="left"):
        x, y = point
        self.browser.cdp("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button,
                         clickCount=1, pointerType="pen")

    def pen_tap(self, control):
        point = self.point_of(BY_NAME[control])
        self.pen("mouseMoved", point)
        self.pen("mousePressed", point)
        self.pen("mouseReleased", point)
        self.browser.frame()

    def down(self, tool, point, finger=0):
        if tool == "pen":
            self.pen("mouseMoved", point)
            self.pen("mousePressed", point)
        else:
            self.touch("touchStart", (finger, point))

    def up(self, tool, point, finger=0):
        if tool == "pen":
            self.pen("mouseReleased", point)
        else:
            self.touch("touchEnd", (finger, point))

    def test_a_pen_plays_by_the_first_finger_rule_beside_a_finger(self):
        # The first on the glass on the wrong symbol, the other taps the right one meanwhile.
        for first, second in [("pen", "finger"), ("finger", "pen")]:
            with self.subTest(f"{first} first, {second} second"):
                self.open()
                self.pen_tap("Helyum")
                h, he = self.point_of(BY_NAME["H"]), self.point_of(BY_NAME["He"])
                self.down(first, h)
                self.down(second, he)
                self.up(second, he)
                self.up(first, h)
                self.browser.frame()
                self.assertEqual(self.hidden_controls(), [],
                                 f"the {second} pressed He while the {first} was down")
                self.pen_tap("He")
                self.assertEqual(sorted(self.hidden_controls()), ["He", "Helyum"])

    def test_a_pen_slid_off_before_lifting_presses_nothing(self):
        self.open()
        self.pen_tap("Helyum")
        he, off = self.point_of(BY_NAME["He"]), self.point_of(BY_NAME["Hidrojen"])
        self.pen("mousePressed", he)
        self.pen("mouseMoved", off)
        self.pen("mouseReleased", off)
        self.browser.frame()
        self.assertEqual(self.hidden_controls(), [])

    def test_a_long_press_of_a_pen_or_a_finger_opens_no_context_menu(self):
        # Headless Chromium makes no long press of its own: the menu's event comes as the
        # browser sends it at the end of one, where the pen or finger is held.
        for tool, control in [("pen", "Helyum"), ("pen", "He"), ("finger", "Helyum")]:
            with self.subTest(f"{tool} on {control}"):
                self.open()
                x, y = self.point_of(BY_NAME[control])
                self.down(tool, (x, y))
                shown = self.js("""const [x, y, tool] = arguments;
                    return document.elementFromPoint(x, y).dispatchEvent(new PointerEvent(
                        'contextmenu', {bubbles: true, cancelable: true, composed: true,
                                        clientX: x, clientY: y, button: 2, isPrimary: true,
                                        pointerType: tool === 'pen' ? 'pen' : 'touch'}))""",
                                x, y, tool)
                self.up(tool, (x, y))
                self.assertFalse(shown, f"a long press of a {tool} opens the context menu")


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


def luminance(colour):
    v = [x / 255 for x in colour[:3]]
    v = [x / 12.92 if x <= 0.03928 else ((x + 0.055) / 1.055) ** 2.4 for x in v]
    return 0.2126 * v[0] + 0.7152 * v[1] + 0.0722 * v[2]


def standing_out(image, face):
    """How many pixels of an image stand out from a face colour by 3:1 or more (WCAG 1.4.11)."""
    base = luminance(face)
    count = 0
    for n, colour in image.getcolors(1 << 20):
        a, b = sorted([luminance(colour), base], reverse=True)
        if (a + 0.05) / (b + 0.05) >= 3:
            count += n
    return count


def differing(a, b, by=24):
    """How many pixels of two pictures of one size differ by more than a trace."""
    diff = ImageChops.difference(a, b).convert("L").point(lambda v: 255 if v > by else 0)
    return diff.histogram()[255]


class Looks(PageTest):
    """What a control looks like on the screen, cut out of a screenshot."""

    def crop(self, control, inset=2):
        """A control's face inside its frame, in device pixels, as it is drawn now."""
        self.browser.frame()
        row = ABOUT if control == ABOUT["control"] else BY_NAME[control]
        corners = [self.point_of(row, dx, dy) for dx, dy in
                   [(inset, inset), (row["width"] - inset, row["height"] - inset)]]
        xs, ys = [c[0] for c in corners], [c[1] for c in corners]
        r = self.ratio
        return self.browser.screenshot().crop(
            (round(min(xs) * r), round(min(ys) * r), round(max(xs) * r), round(max(ys) * r)))


class KeyboardFocus(Looks):
    width, height = 900, 600

    def test_at_the_end_of_a_game_tab_and_shift_tab_keep_the_focus_on_hakkinda(self):
        self.open()
        self.js("""for (const [name, symbol] of arguments[0]) {
                       document.getElementById(name).click();
                       document.getElementById(symbol).click();
                   }""", [pair(code) for code in PAIR_CODES])
        self.assertEqual(len(self.hidden_controls()), 72)
        self.js("document.getElementById('about-button').focus()")
        for back in [False, True, False, False, True]:
            self.back_tab() if back else self.key(Keys.TAB)
            self.assertEqual(self.focused(), "about-button")
            self.assertTrue(self.js("return document.hasFocus()"), "the focus left the page")

    def test_in_the_open_about_box_tab_and_shift_tab_stay_in_the_box(self):
        self.open()
        self.mouse_click(ABOUT["control"])
        self.assertEqual(self.focused(), "about-ok")
        seen = []
        for back in [False, False, False, True, True, True]:
            self.back_tab() if back else self.key(Keys.TAB)
            seen.append(self.js("return document.getElementById('about')"
                                ".contains(document.activeElement) && document.hasFocus()"))
        self.assertEqual(seen, [True] * 6)
        self.key(Keys.ESCAPE)
        self.assertEqual(self.focused(), "about-button")

    def test_tab_draws_a_visible_focus_ring_and_a_tap_that_clears_a_pair_draws_none(self):
        self.open()
        # Kalsiyum and Ca (tab index 1); once they go, the focus moves on to Kükürt (2).
        self.js("document.activeElement.blur()")
        rest = {c: self.crop(c) for c in ("Ca", "K\u00fck\u00fcrt")}
        self.js("document.getElementById('Ti').focus()")
        self.key(Keys.TAB)
        self.assertEqual(self.focused(), "Ca")
        ring = standing_out(self.crop("Ca"), BOARD_COLOUR) - standing_out(rest["Ca"], BOARD_COLOUR)
        self.assertGreater(ring, 40 * self.ratio, "no visible focus ring after Tab")
        self.js("document.activeElement.blur()")
        self.tap("Kalsiyum")
        self.tap("Ca")
        self.assertEqual(sorted(self.hidden_controls()), ["Ca", "Kalsiyum"])
        self.assertEqual(self.focused(), "K\u00fck\u00fcrt")
        self.assertEqual(differing(self.crop("K\u00fck\u00fcrt"), rest["K\u00fck\u00fcrt"]), 0,
                         "a tap drew the keyboard's focus ring")
        # A key brings the ring back.
        self.key(Keys.TAB)
        self.back_tab()
        self.assertEqual(self.focused(), "K\u00fck\u00fcrt")
        self.assertGreater(differing(self.crop("K\u00fck\u00fcrt"), rest["K\u00fck\u00fcrt"]),
                           40 * self.ratio)


class PressedLook(Looks):
    width, height = 900, 600

    def test_a_finger_on_a_button_shows_it_pressed_until_it_slides_off_or_lifts(self):
        self.open()
        self.js("document.activeElement.blur()")
        rest = self.crop("Hidrojen")
        on, off = self.point_of(BY_NAME["Hidrojen"]), self.point_of(BY_NAME["Hg"])
        for kind, point, pressed, what in [("touchStart", on, True, "a finger down on it"),
                                           ("touchMove", off, False, "the finger slid off"),
                                           ("touchMove", on, True, "the finger slid back"),
                                           ("touchEnd", on, False, "the finger lifted")]:
            self.touch(kind, (0, point))
            changed = differing(self.crop("Hidrojen"), rest)
            if pressed:
                self.assertGreater(changed, 60 * self.ratio, f"{what}: not drawn pressed")
            else:
                self.assertEqual(changed, 0, f"{what}: still drawn pressed")
        self.assertEqual(self.hidden_controls(), [])


# Upright phones, the smallest to the largest of those in schools' hands.
PHONES = [(320, 568, 2.0), (360, 640, 3.0), (375, 667, 2.0), (390, 844, 3.0), (412, 915, 2.625),
          (430, 932, 3.0)]
# WCAG 2.2 success criterion 2.5.8, and the least caption a child reads on a phone.
LEAST_TARGET = 24
LEAST_CAPTION = 10


class UprightPhone(Looks):
    width, height, ratio = 360, 640, 3.0

    def phone(self, width, height, ratio):
        self.width, self.height, self.ratio = width, height, ratio
        self.browser.viewport(width, height, ratio, mobile=True)
        self.browser.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.open()
        self.browser.frame()

    def test_every_upright_phone_shows_the_board_whole_with_targets_and_captions_to_read(self):
        for width, height, ratio in PHONES:
            with self.subTest(f"{width} x {height} at {ratio}"):
                self.phone(width, height, ratio)
                left, top, w, h = self.stage_box()
                self.assertGreaterEqual(min(left, top), -0.01)
                self.assertLessEqual(left + w, width + 0.01)
                self.assertLessEqual(top + h, height + 0.01)
                rows = CELLS + [ABOUT]
                got = self.js("""return arguments[0].map(id => {
                    const e = document.getElementById(id), r = e.getBoundingClientRect();
                    return [r.width, r.height, parseFloat(getComputedStyle(e).fontSize),
                            e.scrollWidth <= e.clientWidth && e.scrollHeight <= e.clientHeight];
                    })""", [page_id(r["control"]) for r in rows])
                for row, (rw, rh, size, fits) in zip(rows, got):
                    self.assertGreaterEqual(min(rw, rh), LEAST_TARGET, row["control"])
                    # The font's size as drawn: the stage's own size times the stage's scale.
                    drawn = size * max(rw, rh) / row["width"]
                    self.assertGreaterEqual(drawn, LEAST_CAPTION,
                                            f"the caption of {row['control']}")
                    self.assertTrue(fits, f"{row['control']}: the caption does not fit its face")
                # Drawn where the board says, corner to corner: each face at two far corners,
                # the bottom strip in the back colour.
                self.js("document.activeElement.blur()")
                self.browser.frame()
                shot = self.browser.screenshot()

                def at(row, dx, dy):
                    x, y = self.point_of(row, dx, dy)
                    return shot.getpixel((int(x * ratio), int(y * ratio)))
                for row in CELLS:
                    if row["picture"] == "chemist":
                        continue
                    right = min(row["width"], WINDOW["width"] - row["left"]) - 4
                    for dx, dy in [(4, 4), (right, row["height"] - 4)]:
                        self.assertEqual(at(row, dx, dy), BOARD_COLOUR, row["control"])
                self.assertEqual(at(STRIP, STRIP["width"] - 4, 2.5), BACK_COLOUR)

    def test_turned_every_tap_lands_on_the_button_under_the_finger_for_a_whole_game(self):
        for width, height, ratio in [(360, 640, 3.0), (320, 568, 2.0)]:
            with self.subTest(f"{width} x {height} at {ratio}"):
                self.phone(width, height, ratio)
                self.assertNotEqual(self.turn(), 0)
                rules = Rules()
                for k, code in enumerate(PAIR_CODES):
                    for control in pair(code):
                        row = BY_NAME[control]
                        # Off the centre, towards a corner that changes from pair to pair, so
                        # that a tap read the wrong way round lands on a neighbour.
                        point = self.point_of(row, row["width"] * (0.2 if k % 2 else 0.8),
                                              row["height"] * (0.25 if k % 3 else 0.75))
                        self.touch("touchStart", (0, point))
                        self.touch("touchEnd", (0, point))
                        rules.click(control)
                    self.assertEqual(sorted(self.hidden_controls()), sorted(rules.hidden),
                                     f"after the pair of {control}")

    def test_a_phone_starts_with_the_focus_on_ti_and_no_ring_until_a_key_is_pressed(self):
        self.phone(360, 640, 3.0)
        self.assertEqual(self.focused(), "Ti")
        started = self.crop("Ti")
        self.js("document.activeElement.blur()")
        self.assertEqual(differing(started, self.crop("Ti")), 0, "a ring on Ti at the start")
        self.js("document.getElementById('Ti').focus()")
        self.key(Keys.TAB)
        self.back_tab()
        self.assertEqual(self.focused(), "Ti")
        self.assertGreater(differing(self.crop("Ti"), started), 40 * self.ratio,
                           "no ring once a key is pressed")

    def test_turned_the_focus_order_and_what_screen_readers_find_stay_as_on_the_desktop(self):
        self.phone(360, 640, 3.0)
        self.assertNotEqual(self.turn(), 0)
        self.assertEqual(self.focused(), "Ti")
        self.assertEqual(*self.tab_walk())
        found = [n["name"]["value"] for n in Accessibility.tree(self)
                 if n["role"]["value"] == "button"]
        self.assertEqual(found, [r["caption"] for r in TAB_ORDER])


class Zoom(PageTest):
    width, height, ratio = 360, 640, 3.0

    def test_two_fingers_zoom_in_over_the_board_and_the_board_is_not_refitted(self):
        self.browser.viewport(self.width, self.height, self.ratio, mobile=True)
        self.browser.cdp("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        self.open()
        before = self.stage_box()
        x, y = self.point_of(BY_NAME["Ne"])

        def fingers(k):
            return (0, (x - 10 - 6 * k, y - 10 - 6 * k)), (1, (x + 10 + 6 * k, y + 10 + 6 * k))
        self.touch("touchStart", *fingers(0))
        for k in range(1, 11):
            self.touch("touchMove", *fingers(k))
        self.touch("touchEnd")
        self.browser.frame()
        self.assertGreater(self.js("return visualViewport.scale"), 1.2,
                           "the pinch did not zoom the page")
        for got, was in zip(self.stage_box(), before):
            self.assertAlmostEqual(got, was, delta=0.01,
                                   msg="the board was refitted to the zoomed view")
        self.assertEqual(self.hidden_controls(), [])

    def test_a_double_tap_on_any_button_is_left_to_the_page_and_not_taken_for_a_zoom(self):
        self.open()
        # The browser applies the strictest touch-action of an element and its ancestors: from
        # every button up, none may forbid a pinch, and one must forbid a double tap's zoom.
        chains = self.js("""return [...document.querySelectorAll('#stage button')].map(b => {
            const up = [];
            for (let e = b; e; e = e.parentElement) up.push(getComputedStyle(e).touchAction);
            return [b.id, up];
        })""")
        for control, up in chains:
            self.assertTrue(all(a in ("auto", "manipulation") or "pinch-zoom" in a for a in up),
                            f"{control}: {up}")
            self.assertIn("manipulation", up, control)


class PageOnItsOwn(PageTest):
    """The built page as a browser or a validator gets it, before or without its script."""

    def test_the_built_page_is_clean_html_with_its_title_headings_and_button_types(self):
        found = subprocess.run([os.environ.get("DRUV_TIDY", "tidy"), "-q", "-e",
                                str(SITE / "index.html")], capture_output=True, text=True)
        self.assertEqual((found.returncode, found.stderr + found.stdout), (0, ""))

        class Reader(html.parser.HTMLParser):
            def __init__(self):
                super().__init__()
                self.open, self.texts, self.buttons = [], {}, []
                self.lang = self.licence = None

            def handle_starttag(self, tag, attrs):
                attrs = dict(attrs)
                if tag == "html":
                    self.lang = attrs.get("lang")
                elif tag == "button":
                    self.buttons.append(attrs.get("type"))
                elif tag == "link" and attrs.get("rel") == "license":
                    self.licence = attrs.get("href")
                elif tag in ("title", "h1", "h2", "h3", "h4", "h5", "h6"):
                    self.open.append(tag)
                    self.texts.setdefault(tag, []).append("")

            def handle_endtag(self, tag):
                if self.open and self.open[-1] == tag:
                    self.open.pop()

            def handle_data(self, data):
                if self.open:
                    self.texts[self.open[-1]][-1] += data
        page = Reader()
        page.feed((SITE / "index.html").read_text(encoding="utf-8"))
        self.assertEqual(page.texts.pop("title"), [WINDOW["caption"]])
        self.assertEqual(page.texts, {"h1": [ABOUT_TITLE]})
        self.assertTrue(page.buttons)
        self.assertNotIn(None, page.buttons, "a button without its type")
        self.assertEqual(page.lang, "tr")
        self.assertEqual(page.licence, "LICENSE.txt")

    def test_without_javascript_the_tab_carries_the_title_and_the_page_says_why_in_one_line(self):
        self.browser.cdp("Emulation.setScriptExecutionDisabled", value=True)
        self.browser.driver.get(URL)
        self.assertEqual(self.browser.driver.title, WINDOW["caption"])
        self.browser.cdp("Emulation.setScriptExecutionDisabled", value=False)
        shown = self.js("""return [...document.body.querySelectorAll('*')]
            .filter(e => e.checkVisibility() && e.children.length === 0 && e.textContent.trim())
            .map(e => e.textContent)""")
        self.assertEqual(len(shown), 1, shown)
        self.assertIn("JavaScript", shown[0])

    def test_the_page_speaks_turkish_and_the_about_box_describes_itself_to_screen_readers(self):
        self.open()
        self.assertEqual(self.js("return [...document.querySelectorAll('#stage > *, dialog *')]"
                                 ".filter(e => !e.matches(':lang(tr)')).map(e => e.id)"), [])
        self.mouse_click(ABOUT["control"])
        dialogs = [n for n in Accessibility.tree(self) if n["role"]["value"] == "dialog"]
        self.assertEqual(len(dialogs), 1)
        self.assertEqual(dialogs[0]["name"]["value"], ABOUT_TITLE)
        self.assertEqual(dialogs[0].get("description", {}).get("value"), ABOUT_TEXT)

    def test_the_licence_travels_with_the_game_and_the_about_box_names_it(self):
        licence = (SITE / "LICENSE.txt").read_text(encoding="utf-8")
        self.assertEqual(licence.split()[:6],
                         ["GNU", "GENERAL", "PUBLIC", "LICENSE", "Version", "3,"])
        self.assertIn("END OF TERMS AND CONDITIONS", licence)
        self.open()
        self.mouse_click(ABOUT["control"])
        text, links = self.js("""const d = document.getElementById('about');
            return [d.innerText, [...d.querySelectorAll('a')].map(a => a.href)]""")
        self.assertIn("GPL-3.0-or-later", text)
        self.assertIn("kaynak kodu", text)
        self.assertIn(SITE.joinpath("LICENSE.txt").as_uri(), links)


class AboutMarkup(PageTest):
    """The web edition built alone, as the README says, for an author whose name and address
    read as HTML: every character of them must stay a character of the About box's line."""

    NAME = '<b>Ay\u015fe</b> "Y\u0131lmaz" \\ ${x} & <!-- </p>'
    EMAIL = "a&ampb<br>@example.org"

    @classmethod
    def setUpClass(cls):
        cls.build = Path(tempfile.mkdtemp(prefix="druv-web-markup-"))
        try:
            for command in [[os.environ["DRUV_CMAKE"], "-S", os.environ["DRUV_SOURCE"],
                             "-B", str(cls.build), "-DDRUV_WITH_WINDOW=OFF", "-DDRUV_WEB=ON",
                             "-DBUILD_TESTING=OFF", "-DDRUV_ABOUT_NAME=" + cls.NAME,
                             "-DDRUV_ABOUT_EMAIL=" + cls.EMAIL],
                            [os.environ["DRUV_CMAKE"], "--build", str(cls.build)]]:
                done = subprocess.run(command, capture_output=True, text=True)
                if done.returncode != 0:
                    raise AssertionError(f"{command[1:3]} failed:\n{done.stdout}{done.stderr}")
        except BaseException:
            shutil.rmtree(cls.build)
            raise
        cls.site = cls.build / "web" / "index.html"

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.build)

    def without_script(self, page):
        """The elements of a page as the browser reads it with scripts off, and its words."""
        self.browser.cdp("Emulation.setScriptExecutionDisabled", value=True)
        self.browser.driver.get(page.as_uri())
        found = self.js("""return {elements: [...document.querySelectorAll('*')]
                                       .map(e => e.tagName + '#' + e.id),
                                   title: document.title,
                                   heading: document.getElementById('about-title').textContent,
                                   line: document.getElementById('about-text').textContent}""")
        self.browser.cdp("Emulation.setScriptExecutionDisabled", value=False)
        return found

    def test_without_its_script_the_page_holds_them_as_plain_words_and_validates(self):
        built = self.without_script(self.site)
        plain = self.without_script(SITE / "index.html")
        self.assertEqual(built["line"], about_text(self.NAME, self.EMAIL))
        self.assertEqual((built["title"], built["heading"]), (WINDOW["caption"], ABOUT_TITLE))
        self.assertEqual(built["elements"], plain["elements"],
                         "the settings made or swallowed elements of the page")
        found = subprocess.run([os.environ.get("DRUV_TIDY", "tidy"), "-q", "-e", str(self.site)],
                               capture_output=True, text=True)
        self.assertEqual((found.returncode, found.stderr + found.stdout), (0, ""))

    def test_with_its_script_the_about_box_shows_them_as_plain_words(self):
        self.open(self.site.as_uri())
        self.mouse_click(ABOUT["control"])
        box = self.js("""const d = document.getElementById('about');
            return [d.open, document.getElementById('about-text').textContent,
                    [...d.querySelectorAll('*')].map(e => e.tagName + '#' + e.id)]""")
        self.assertEqual(box[:2], [True, about_text(self.NAME, self.EMAIL)])
        self.assertEqual(box[2], ["H1#about-title", "P#about-text", "P#about-licence", "A#",
                                  "DIV#", "BUTTON#about-ok"])


class AboutFits(PageTest):
    def test_the_about_box_is_whole_and_reads_as_the_board_does_on_every_screen(self):
        for width, height, ratio, mobile in [(200, 200, 1, False), (200, 600, 1, False),
                                             (600, 200, 1, False), (240, 320, 1, True),
                                             (320, 568, 2, True), (568, 320, 2, True),
                                             (360, 640, 3, True), (900, 600, 1, False),
                                             (3840, 2160, 1, False)]:
            with self.subTest(f"{width} x {height} at {ratio}"):
                self.browser.viewport(width, height, ratio, mobile=mobile)
                self.browser.cdp("Emulation.setTouchEmulationEnabled", enabled=mobile,
                                 maxTouchPoints=5)
                self.open()
                self.js("document.getElementById('about-button').click()")
                self.browser.frame()
                got = self.js("""const box = id => { const r = document.getElementById(id)
                        .getBoundingClientRect(); return [r.left, r.top, r.right, r.bottom]; };
                    const d = document.getElementById('about');
                    const ok = box('about-ok');
                    return {dialog: box('about'), ok: ok,
                            parts: ['about-title', 'about-text', 'about-licence', 'about-ok']
                                .filter(id => document.getElementById(id)).map(box),
                            scrolls: d.scrollHeight > d.clientHeight ||
                                     d.scrollWidth > d.clientWidth,
                            hit: document.elementFromPoint((ok[0] + ok[2]) / 2,
                                                           (ok[1] + ok[3]) / 2).id}""")
                left, top, right, bottom = got["dialog"]
                self.assertGreaterEqual(min(left, top), 0, got)
                self.assertLessEqual(right, width, got)
                self.assertLessEqual(bottom, height, got)
                self.assertFalse(got["scrolls"], "the box must be scrolled to be read whole")
                for l, t, r, b in got["parts"]:
                    self.assertTrue(left <= l and top <= t and r <= right and b <= bottom, got)
                self.assertEqual(got["hit"], "about-ok")
                # The title stands on the side where the board has its top.
                title, ok = got["parts"][0], got["ok"]
                turn = self.turn()
                side = {0: title[1] < ok[1], 1: title[0] > ok[0], -1: title[0] < ok[0]}[turn]
                self.assertTrue(side, f"the box does not read the way the board does ({turn})")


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
        origin = serve(self, SITE)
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
        # Phones and tablets have touch screens; a desktop's window may be narrow too.
        for width, height, touch in [(360, 640, True), (640, 360, True), (768, 1024, True),
                                     (400, 800, False), (1366, 768, False), (3840, 2160, False)]:
            for ratio in (1, 1.5, 2):
                with self.subTest(f"{width} x {height} at {ratio}" + (" by touch" * touch)):
                    self.browser.viewport(width, height, ratio, mobile=touch)
                    self.browser.cdp("Emulation.setTouchEmulationEnabled", enabled=touch,
                                     maxTouchPoints=5)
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
                    # An upright phone shows it turned a quarter, every other screen upright.
                    turned = touch and height > width and width < 500
                    self.assertAlmostEqual(w / h, 1 / aspect if turned else aspect, delta=0.002)
                    self.assertEqual(self.turn() != 0, turned)
                    # Each picture drawn from a file with a pixel for every device pixel it
                    # covers, or from the densest there is.
                    densest = max(Image.open(p).width for p in SITE.glob("images/laboratory*"))
                    for name, pixels, covered in shown_pictures(self)[:1]:
                        self.assertTrue(pixels >= covered - 0.5 or pixels == densest,
                                        f"{name}, {pixels} pixels, drawn over {covered:.0f}")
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


class Sharpness(PageTest):
    def device_bytes(self, origin):
        """What the page loaded from its origin, in bytes as they came over the wire."""
        sent, done = {}, {}
        for entry in self.browser.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            params = message["params"]
            if message["method"] == "Network.requestWillBeSent":
                sent[params["requestId"]] = params["request"]["url"]
            elif message["method"] == "Network.loadingFinished":
                done[params["requestId"]] = params["encodedDataLength"]
        return {sent[r]: n for r, n in done.items() if sent.get(r, "").startswith(origin)}

    def test_every_screen_draws_the_pictures_as_sharp_as_itself_within_450_kb_a_device(self):
        origin = serve(self, SITE)
        self.browser.cdp("Network.enable")
        self.browser.cdp("Network.setCacheDisabled", cacheDisabled=True)
        for width, height, ratio, mobile in SCREENS:
            with self.subTest(f"{width} x {height} at {ratio}"):
                self.browser.viewport(width, height, ratio, mobile=mobile)
                self.browser.driver.get_log("performance")
                self.open(origin + "/index.html")
                for name, pixels, covered in shown_pictures(self):
                    self.assertGreaterEqual(pixels, covered - 0.5,
                                            f"{name} is drawn enlarged, over {covered:.0f} pixels")
                loaded = self.device_bytes(origin)
                self.assertIn(origin + "/index.html", loaded)
                self.assertLessEqual(sum(loaded.values()), DEVICE_BYTES, loaded)


class SharperOnChange(PageTest):
    """A page opened on one screen and then given more device pixels than its pictures have."""

    # What changed: the screen the page was opened on and those it went to after, as CSS pixels
    # and device pixels to a CSS pixel.
    CHANGES = [("made full screen on a 4K board", [(637, 342, 1), (3840, 2160, 1)]),
               ("made full screen on a laptop",   [(637, 342, 1), (1366, 768, 1)]),
               ("moved to a screen at 200 %",     [(637, 342, 1), (637, 342, 2)]),
               ("moved to 150 % and on to 300 %", [(637, 342, 1), (637, 342, 1.5), (637, 342, 3)]),
               ("moved to a 4K board at 150 %",   [(900, 600, 1), (2560, 1440, 1.5)])]

    def test_a_page_made_larger_or_moved_to_a_denser_screen_draws_as_sharp_as_its_new_screen(self):
        for what, screens in self.CHANGES:
            with self.subTest(what):
                self.browser.viewport(*screens[0])
                self.open()
                for screen in screens[1:]:
                    was = [pixels for _, pixels, _ in shown_pictures(self)]
                    self.browser.viewport(*screen)
                    # An emulated ratio reaches the page's media queries only once its media
                    # are evaluated again, as a move to another screen does in a browser: here
                    # by the medium it has, emulated and let go. A window that keeps its size
                    # has no resize to tell it.
                    for media in ("screen", ""):
                        self.browser.cdp("Emulation.setEmulatedMedia", media=media)
                    self.browser.frame()
                    for (name, pixels, covered), before in zip(shown_pictures(self), was):
                        self.assertLess(before, covered - 0.5,
                                        f"{name}: the screen before needed as many pixels")
                        self.assertGreaterEqual(pixels, covered - 0.5,
                                                f"{screen}: {name} is drawn enlarged, over"
                                                f" {covered:.0f} pixels")


class HighContrast(PageTest):
    """A contrast theme (forced colours): the pictures as they are, all else in the system's
    colours."""

    def system_colour(self, name):
        return self.js("const p = document.createElement('i'); p.style.color = arguments[0];"
                       "document.body.append(p); const c = getComputedStyle(p).color;"
                       "p.remove(); return c", name)

    def test_every_screen_shows_the_laboratory_through_a_hole_and_the_portrait_on_he(self):
        self.browser.cdp("Emulation.setEmulatedMedia",
                         features=[{"name": "forced-colors", "value": "active"}])
        densest = max(SITE.glob("images/laboratory*"), key=lambda p: Image.open(p).width)
        laboratory = Image.open(densest).convert("RGB")
        he = BY_NAME["He"]
        for width, height, ratio, mobile in SCREENS:
            with self.subTest(f"{width} x {height} at {ratio}"):
                self.browser.viewport(width, height, ratio, mobile=mobile)
                self.open()
                self.assertTrue(self.js("return matchMedia('(forced-colors: active)').matches"))
                self.js("document.activeElement.blur()")
                self.browser.frame()
                left, top, w, _ = self.stage_box()
                k = w / int(WINDOW["width"]) * ratio

                def box(x0, y0, x1, y1):
                    return tuple(round(v) for v in (left * ratio + x0 * k, top * ratio + y0 * k,
                                                    left * ratio + x1 * k, top * ratio + y1 * k))
                # Clear of the frame and the caption under the portrait.
                face = box(he["left"] + 3, he["top"] + 3, he["left"] + he["width"] - 3,
                           he["top"] + 20)
                colours = self.browser.screenshot().crop(face).getcolors(1 << 20)
                self.assertGreater(len(colours), 20, "no portrait on He")

                self.mouse_click("Helyum")
                self.mouse_click("He")
                self.js("document.activeElement.blur()")
                self.browser.frame()
                hole = box(he["left"] + 1, he["top"] + 1, he["left"] + he["width"] - 1,
                           he["top"] + he["height"] - 1)
                shot = self.browser.screenshot().crop(hole)
                scale = laboratory.width / int(PICTURE["width"])
                expected = laboratory.crop(tuple(round(v * scale) for v in (
                    he["left"] + 1, he["top"] + 1, he["left"] + he["width"] - 1,
                    he["top"] + he["height"] - 1))).resize(shot.size, Image.LANCZOS)
                diff = ImageStat.Stat(ImageChops.difference(shot, expected)).mean
                self.assertLessEqual(max(diff), 8.0, "the hole of He does not show the laboratory")

    def test_captions_and_the_focus_take_the_systems_colours(self):
        self.browser.cdp("Emulation.setEmulatedMedia",
                         features=[{"name": "forced-colors", "value": "active"}])
        self.open()
        text, face = self.system_colour("ButtonText"), self.system_colour("ButtonFace")
        highlight = self.system_colour("Highlight")
        self.assertNotEqual(text, face)
        styles = self.js("""return [...document.querySelectorAll('#stage button, #stage span')]
            .map(e => [e.id || e.parentElement.id, getComputedStyle(e).color,
                       getComputedStyle(e).backgroundColor])""")
        for control, colour, back in styles:
            self.assertEqual(colour, text, control)
            self.assertIn(back, (face, "rgba(0, 0, 0, 0)"), control)
        self.key(Keys.TAB)
        ring = self.js("const s = getComputedStyle(document.activeElement);"
                       "return [document.activeElement.matches(':focus-visible'), s.outlineStyle,"
                       " s.outlineColor, parseFloat(s.outlineWidth)]")
        self.assertEqual(ring[:3], [True, "solid", highlight])
        self.assertGreaterEqual(ring[3], 2)


def play_whole_game(test):
    """Every pair, name then symbol, with the board checked against the rules after each."""
    seen = test.js("""return arguments[0].map(([name, symbol]) => {
        document.getElementById(name).click();
        document.getElementById(symbol).click();
        return [...document.querySelectorAll('#stage button')].filter(b => b.hidden)
            .map(b => b.id).sort();
    })""", [pair(code) for code in PAIR_CODES])
    rules = Rules()
    for code, hidden in zip(PAIR_CODES, seen):
        for control in pair(code):
            rules.click(control)
        test.assertEqual(hidden, sorted(rules.hidden), f"after the pair {pair(code)}")
    test.assertEqual(len(seen[-1]), 72)


# Before the page's own scripts: every refusal of the page's policy, as the browser reports it.
WATCH_POLICY = """window.__refused = [];
document.addEventListener('securitypolicyviolation', e =>
    __refused.push(e.effectiveDirective + ' ' + e.blockedURI));"""

LOCKED = "default-src 'self'"
LOCKED_WITH_WASM = "default-src 'self' 'wasm-unsafe-eval'"


class LockedDown(PageTest):
    """Served with a Content-Security-Policy."""

    def open_served(self, policy):
        self.browser.cdp("Page.enable")
        self.browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=WATCH_POLICY)
        origin = serve(self, SITE, {"Content-Security-Policy": policy})
        self.open(origin + "/index.html")

    def refused(self):
        return self.js("return __refused")

    def test_under_default_src_self_it_plays_a_whole_game_with_its_javascript_core(self):
        self.open_served(LOCKED)
        self.assertEqual(self.js("return document.documentElement.dataset.core"), "javascript")
        self.assertEqual(self.js("return [...document.fonts].filter(f => f.status !== 'loaded')"
                                 ".length"), 0)
        play_whole_game(self)
        # Nothing refused but the compiling of WebAssembly.
        self.assertEqual(set(self.refused()), {"script-src wasm-eval"})

    def test_with_wasm_unsafe_eval_allowed_it_plays_with_its_webassembly_core(self):
        self.open_served(LOCKED_WITH_WASM)
        self.assertEqual(self.js("return document.documentElement.dataset.core"), "webassembly")
        play_whole_game(self)
        self.assertEqual(self.refused(), [])


class WithoutWebAssembly(PageTest):
    # V8 without its compilers has no WebAssembly at all, as some hardened browsers.
    flags = ("--js-flags=--jitless",)

    def test_from_disk_it_plays_a_whole_game_with_its_javascript_core(self):
        self.open()
        self.assertEqual(self.js("return typeof WebAssembly"), "undefined")
        self.assertEqual(self.js("return document.documentElement.dataset.core"), "javascript")
        play_whole_game(self)

    def test_served_under_default_src_self_it_plays_a_whole_game_too(self):
        LockedDown.open_served(self, LOCKED)
        self.assertEqual(self.js("return document.documentElement.dataset.core"), "javascript")
        play_whole_game(self)
        self.assertEqual(self.js("return __refused"), [])


def broken_site(test, change):
    """A copy of the site, with change(folder) done to it; its page's URL."""
    copy = Path(tempfile.mkdtemp(prefix="druv-web-broken-"))
    test.addCleanup(shutil.rmtree, copy)
    shutil.copytree(SITE, copy / "site")
    change(copy / "site")
    return (copy / "site" / "index.html").as_uri()


def check_failure_line(test, line, cause):
    """The page shows that one line alone, naming the part at fault and not the browser, and
    the console says why."""
    shown = test.js("""return [...document.body.querySelectorAll('*')]
        .filter(e => e.checkVisibility() && e.children.length === 0 && e.textContent.trim())
        .map(e => [e.id, e.textContent])""")
    test.assertEqual([i for i, _ in shown], [line], shown)
    text = shown[0][1]
    test.assertNotIn("\n", text)
    test.assertNotIn("taray\u0131c\u0131", text, "the line blames the browser")
    test.assertFalse(test.js("return document.getElementById('stage').checkVisibility()"))
    # The tab still names the game, not the file.
    test.assertEqual(test.browser.driver.title, WINDOW["caption"])
    console = [e["message"] for e in test.browser.driver.get_log("browser")
               if e["level"] == "SEVERE"]
    test.assertTrue(any(cause in m for m in console), console)
    return text


class BrokenCore(PageTest):
    def test_a_webassembly_core_that_fails_to_load_is_said_in_one_line_with_the_cause(self):
        def corrupt(site):
            script = site / "druv.js"
            text = script.read_text(encoding="utf-8")
            start = text.index("AGFzbQ")  # "\0asm", the start of every WebAssembly module
            script.write_text(text[:start] + "AAAA" + text[start + 4:], encoding="utf-8")
        self.browser.open(broken_site(self, corrupt), state="failed")
        line = check_failure_line(self, "failure-load", "magic word")
        self.assertIn("\u00e7ekirde\u011fi y\u00fcklenemedi", line)

    def test_without_javascript_the_page_says_it_needs_javascript_in_one_line(self):
        self.browser.cdp("Emulation.setScriptExecutionDisabled", value=True)
        self.browser.driver.get(URL)
        self.browser.cdp("Emulation.setScriptExecutionDisabled", value=False)
        shown = self.js("""return [...document.body.querySelectorAll('*')]
            .filter(e => e.checkVisibility() && e.children.length === 0 && e.textContent.trim())
            .map(e => [e.id, e.textContent])""")
        self.assertEqual([i for i, _ in shown], ["noscript"], shown)
        self.assertIn("JavaScript", shown[0][1])


class BrokenJavaScriptCore(PageTest):
    flags = ("--js-flags=--jitless",)

    def test_a_javascript_core_that_is_missing_is_said_in_one_line_with_the_cause(self):
        url = broken_site(self, lambda site: (site / "druv-core.js").unlink())
        self.browser.open(url, state="failed")
        line = check_failure_line(self, "failure-load", "druv-core.js could not be read")
        self.assertIn("\u00e7ekirde\u011fi y\u00fcklenemedi", line)

    def test_a_javascript_core_that_fails_to_start_is_said_in_one_line_with_the_cause(self):
        def spoil(site):
            script = site / "druv-core.js"
            script.write_text(script.read_text(encoding="utf-8") + """
(function () {
    var made = window.druvCore;
    window.druvCore = function (env) {
        var core = made(env);
        core._initialize = function () { throw new Error('no start today'); };
        return core;
    };
})();
""", encoding="utf-8")
        self.browser.open(broken_site(self, spoil), state="failed")
        line = check_failure_line(self, "failure-start", "no start today")
        self.assertIn("\u00e7ekirde\u011fi ba\u015flat\u0131lamad\u0131", line)


class FirefoxKeyboard(unittest.TestCase):
    TAB = "\uE004"

    def setUp(self):
        self.firefox = FirefoxBrowser()
        self.addCleanup(self.firefox.close)
        self.firefox.open(URL)

    def test_in_firefox_tab_and_shift_tab_stay_in_the_open_about_box(self):
        f = self.firefox
        f.js("document.getElementById('about-button').click()")
        self.assertEqual(f.js("document.activeElement.id"), "about-ok")
        inside = []
        for shift in [False, False, False, True, True, True]:
            f.keys(self.TAB, shift=shift)
            inside.append(f.js("document.getElementById('about').contains(document.activeElement)"
                               " && document.activeElement.id !== 'about'"))
        self.assertEqual(inside, [True] * 6)

    def test_in_firefox_tab_keeps_the_focus_on_hakkinda_at_the_end_of_a_game(self):
        f = self.firefox
        f.js("for (const [name, symbol] of %s) { document.getElementById(name).click();"
             " document.getElementById(symbol).click(); }"
             " document.getElementById('about-button').focus()"
             % json.dumps([pair(code) for code in PAIR_CODES]))
        for shift in [False, True, False]:
            f.keys(self.TAB, shift=shift)
            self.assertEqual(f.js("document.activeElement.id"), "about-button")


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


# Every text of the page that shows, as the id of the element that holds it and the text.
SHOWN_TEXTS = """return [...document.body.querySelectorAll('*')]
    .filter(e => e.checkVisibility() && e.children.length === 0 && e.textContent.trim())
    .map(e => [e.id, e.textContent])"""
SCRIPT_LINE = "failure-script"


class HeldScript(QuietServer):
    """Answers for druv.js only once the page has asked for /looked; every other file at once."""
    release = None

    def do_GET(self):
        if self.path == "/looked":
            self.release.set()
            self.send_response(204)
            self.end_headers()
            return
        if self.path == "/druv.js":
            self.release.wait(120)
        super().do_GET()


# Run before the page's own script: at every change of the page and every frame until the game
# is ready, whether the line showed; once the page has been open longer than a player waits for
# a line, it asks the server to let its script go.
WATCH_LINE = """window.__lineShown = [];
window.__heldFor = 0;
const look = () => {
    const line = document.getElementById('%s');
    if (line && line.checkVisibility())
        __lineShown.push(document.readyState);
};
new MutationObserver(look).observe(document, {subtree: true, childList: true, attributes: true});
const everyFrame = () => {
    look();
    if (!__heldFor && performance.now() > %d) {
        __heldFor = performance.now();
        fetch('/looked');
    }
    if (document.documentElement.dataset.state !== 'ready')
        requestAnimationFrame(everyFrame);
};
requestAnimationFrame(everyFrame);"""


class ScriptNeverRuns(PageTest):
    """The page's own script missing, blocked or refused, or only slow to come."""

    def wait_loaded(self, timeout=60):
        end = time.monotonic() + timeout
        while self.js("return document.readyState") != "complete":
            self.assertLess(time.monotonic(), end, "the page never finished loading")
            time.sleep(0.05)

    def check_script_line(self):
        """Once the page has loaded: the one line that shows says the game's script did not
        run, naming it; no board, no other line; the tab still names the game."""
        self.wait_loaded()
        shown = self.js(SHOWN_TEXTS)
        self.assertEqual([i for i, _ in shown], [SCRIPT_LINE], shown)
        text = shown[0][1]
        self.assertIn("druv.js", text)
        self.assertIn("a\u00e7\u0131lamad\u0131", text)
        self.assertNotIn("taray\u0131c\u0131", text, "the line blames the browser")
        self.assertFalse(self.js("return !!document.getElementById('stage').checkVisibility()"))
        self.assertEqual(self.browser.driver.title, WINDOW["caption"])
        # And it is drawn: light on the page's dark ground, where the line stands.
        box = self.js("const r = document.getElementById(arguments[0]).getBoundingClientRect();"
                      "return [r.left, r.top, r.right, r.bottom]", SCRIPT_LINE)
        shot = self.browser.screenshot()
        k = shot.width / self.width
        crop = shot.crop(tuple(int(v * k) for v in box)).convert("L")
        self.assertGreater(crop.getextrema()[1], 200, "the line is not drawn")

    def test_a_script_missing_beside_the_page_on_disk_is_said_in_one_line(self):
        self.browser.driver.get(broken_site(self, lambda site: (site / "druv.js").unlink()))
        self.check_script_line()

    def test_a_script_missing_on_the_server_is_said_in_one_line(self):
        page = broken_site(self, lambda site: (site / "druv.js").unlink())
        copy = Path(urllib.parse.unquote(urllib.parse.urlparse(page).path)).parent
        self.browser.driver.get(serve(self, copy) + "/index.html")
        self.check_script_line()

    def test_a_script_blocked_on_its_way_is_said_in_one_line(self):
        self.browser.cdp("Network.enable")
        self.browser.cdp("Network.setBlockedURLs", urls=["*druv.js*"])
        self.browser.driver.get(serve(self, SITE) + "/index.html")
        self.check_script_line()

    def test_a_script_refused_by_the_servers_policy_is_said_in_one_line(self):
        self.browser.driver.get(serve(self, SITE, {"Content-Security-Policy": "script-src 'none'"})
                                + "/index.html")
        self.check_script_line()

    def test_a_script_that_comes_late_never_shows_the_line_and_the_game_starts(self):
        release = threading.Event()
        handler = type("Handler", (HeldScript,), {"release": release})
        server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(handler, directory=str(SITE)))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        self.addCleanup(release.set)
        self.browser.cdp("Page.enable")
        # Far longer than the few seconds a player waits for the line.
        self.browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=WATCH_LINE
                         % (SCRIPT_LINE, 8000))
        self.browser.open(f"http://127.0.0.1:{server.server_port}/index.html")
        self.browser.frame()
        self.assertGreater(self.js("return __heldFor"), 8000, "the script was not held back")
        self.assertEqual(self.js("return __lineShown"), [])
        self.assertEqual([i for i, _ in self.js(SHOWN_TEXTS) if i == SCRIPT_LINE], [])
        self.assertTrue(self.js("return document.getElementById('stage').checkVisibility()"))



# What a home screen needs of the game's manifest, by the design: the game's name, its icon at
# these sizes, full screen and sideways, opened at the page itself.
HOME_ICON_SIZES = (192, 512)


class HomeScreen(PageTest):
    def test_served_its_manifest_installs_it_full_screen_sideways_with_its_icons(self):
        origin = serve(self, SITE)
        self.browser.cdp("Page.enable")
        self.open(origin + "/index.html")
        self.assertEqual(self.browser.cdp("Page.getInstallabilityErrors")["installabilityErrors"],
                         [])
        got = self.browser.cdp("Page.getAppManifest")
        self.assertEqual(got["errors"], [])
        manifest = got["manifest"]
        self.assertEqual(manifest["name"], WINDOW["caption"])
        # The protocol spells its values as Chromium's own names: kFullscreen, LANDSCAPE.
        self.assertEqual(manifest["display"].lower(), "kfullscreen")
        self.assertEqual(manifest["orientation"].lower(), "landscape")
        self.assertEqual(manifest["startUrl"], origin + "/index.html")
        sizes = {}
        for icon in manifest["icons"]:
            self.assertTrue(icon["url"].startswith(origin + "/"), icon)
            image = Image.open(SITE / icon["url"][len(origin) + 1:])
            self.assertEqual(f"{image.width}x{image.height}", icon["sizes"], icon)
            sizes[image.width] = icon
        self.assertEqual(sorted(sizes), sorted(HOME_ICON_SIZES))
        # Nothing is kept for it: the page registers no service worker.
        workers = self.browser.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "navigator.serviceWorker.getRegistrations().then(r => done(r.length));")
        self.assertEqual(workers, 0)

    def test_from_disk_the_console_stays_free_of_errors_and_warnings(self):
        self.open()
        self.mouse_click("Helyum")
        self.mouse_click("He")
        self.browser.frame()
        said = [e for e in self.browser.driver.get_log("browser")
                if e["level"] in ("SEVERE", "WARNING")]
        self.assertEqual(said, [])


LANDMARKS = ("main, header:not(article *, aside *, main *, nav *, section *), "
             "footer:not(article *, aside *, main *, nav *, section *), nav, aside, "
             "[role=main], [role=banner], [role=contentinfo], [role=navigation], "
             "[role=complementary], [role=region][aria-label], section[aria-label]")


class Checkers(PageTest):
    """What search engines and accessibility checkers read of the page."""

    def outside_landmarks(self):
        """Every text shown on the page that no landmark holds."""
        return self.js("""const out = [];
            const walk = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
            for (let n = walk.nextNode(); n; n = walk.nextNode()) {
                const e = n.parentElement;
                if (n.textContent.trim() && e.checkVisibility() && !e.closest(arguments[0]))
                    out.push([e.id || e.tagName, n.textContent.trim()]);
            }
            return out;""", LANDMARKS)

    def test_the_page_describes_the_game_in_turkish_in_its_own_words(self):
        class Reader(html.parser.HTMLParser):
            descriptions = []

            def handle_starttag(self, tag, attrs):
                attrs = dict(attrs)
                if tag == "meta" and attrs.get("name") == "description":
                    self.descriptions.append(attrs.get("content"))
        page = Reader()
        page.feed((SITE / "index.html").read_text(encoding="utf-8"))
        self.assertEqual(page.descriptions, [boarddata.read_words()["description"]])

    def test_every_text_shown_lies_in_a_landmark_in_play_in_the_about_box_and_without_script(self):
        self.open()
        shown = [i for i, _ in self.js(SHOWN_TEXTS)]
        self.assertIn("label", shown)
        self.assertEqual(self.outside_landmarks(), [])
        self.mouse_click(ABOUT["control"])
        self.browser.frame()
        self.assertIn("about-text", [i for i, _ in self.js(SHOWN_TEXTS)])
        self.assertEqual(self.outside_landmarks(), [])
        self.browser.cdp("Network.enable")
        self.browser.cdp("Network.setBlockedURLs", urls=["*druv.js*"])
        self.browser.driver.get(serve(self, SITE) + "/index.html")
        self.assertEqual([i for i, _ in self.js(SHOWN_TEXTS)], [SCRIPT_LINE])
        self.assertEqual(self.outside_landmarks(), [])
        self.browser.cdp("Emulation.setScriptExecutionDisabled", value=True)
        self.browser.driver.get(URL)
        self.browser.cdp("Emulation.setScriptExecutionDisabled", value=False)
        self.assertEqual([i for i, _ in self.js(SHOWN_TEXTS)], ["noscript"])
        self.assertEqual(self.outside_landmarks(), [])


def readme_policy():
    """The narrowest Content-Security-Policy the README gives, as it writes it."""
    readme = (Path(__file__).resolve().parents[2] / "README.md").read_text(encoding="utf-8")
    found = re.search(r"narrowest policy[^`]*`([^`]+)`", readme)
    if not found:
        raise AssertionError("the README gives no narrowest policy")
    return " ".join(found[1].split())


class NarrowestPolicy(PageTest):
    def test_under_the_readmes_narrowest_policy_it_plays_a_whole_game_with_webassembly(self):
        policy = readme_policy()
        self.assertIn("'wasm-unsafe-eval'", policy)
        LockedDown.open_served(self, policy)
        self.assertEqual(self.js("return document.documentElement.dataset.core"), "webassembly")
        play_whole_game(self)
        self.assertEqual(self.js("return __refused"), [])
        said = [e for e in self.browser.driver.get_log("browser") if e["level"] == "SEVERE"]
        self.assertEqual(said, [])



class FirefoxScriptLine(unittest.TestCase):
    def test_in_firefox_a_missing_script_is_said_in_one_line_and_a_present_one_shows_none(self):
        missing = broken_site(self, lambda site: (site / "druv.js").unlink())
        with FirefoxBrowser() as firefox:
            firefox.command("browsingContext.navigate", context=firefox.context, url=missing,
                            wait="complete")
            # As JSON: the protocol hands arrays back as typed values, one by one.
            texts = "JSON.stringify((() => { %s })())" % SHOWN_TEXTS
            shown = json.loads(firefox.js(texts))
            self.assertEqual([i for i, _ in shown], [SCRIPT_LINE], shown)
            firefox.open(URL)
            shown = json.loads(firefox.js(texts))
            self.assertNotIn(SCRIPT_LINE, [i for i, _ in shown])
            self.assertIn("label", [i for i, _ in shown])


if __name__ == "__main__":
    group = sys.argv[1]
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(globals()[group])
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)
