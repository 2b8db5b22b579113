# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page test groups that look: the board drawn as designed at every size, density, theme
and turn, on paper, in Firefox, and before its script."""

import base64
import functools
import html.parser
import http.server
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import unittest
from pathlib import Path

from PIL import Image, ImageChops, ImageStat
from selenium.webdriver.common.keys import Keys

from browser import Browser
from pagefixtures import (ABOUT, BACK_COLOUR, BOARD_COLOUR, BY_NAME, CELLS, DEVICE_BYTES, LABEL,
                          PAIR_CODES, PICTURE, PageTest, QuietServer, fresh_game, SCREENS, SITE, STRIP,
                          TAB_ORDER, URL, WINDOW, page_id, pair, serve, shown_pictures)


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
    sentence = "stands_and_looks_as_designed_at_100_percent"

    def test_the_board_stands_and_looks_as_designed_at_100_percent(self):
        self.check_board_as_designed()

    def test_captions_keep_their_contrast_in_a_light_scheme(self):
        self.check_contrast("light")

    def test_captions_keep_their_contrast_in_a_dark_scheme(self):
        self.check_contrast("dark")


class Fidelity200(Fidelity):
    sentence = "stands_and_looks_as_designed_at_200_percent_with_the_dense_pictures"

    ratio = 2.0

    def test_the_board_stands_and_looks_as_designed_at_200_percent_with_the_dense_pictures(self):
        self.check_board_as_designed()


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
    sentence = "keeps_the_focus_on_the_page_and_in_the_about_box_and_rings_it_only_after_keys"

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
    sentence = "draws_a_button_pressed_only_while_a_finger_is_on_it"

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
    sentence = "shows_the_board_turned_on_an_upright_phone_with_targets_and_captions_large_enough"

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
                game = fresh_game()
                for k, code in enumerate(PAIR_CODES):
                    for control in pair(code):
                        row = BY_NAME[control]
                        # Off the centre, towards a corner that changes from pair to pair, so
                        # that a tap read the wrong way round lands on a neighbour.
                        point = self.point_of(row, row["width"] * (0.2 if k % 2 else 0.8),
                                              row["height"] * (0.25 if k % 3 else 0.75))
                        self.touch("touchStart", (0, point))
                        self.touch("touchEnd", (0, point))
                        game.click(control)
                    self.assertEqual(sorted(self.hidden_controls()), sorted(game.hidden),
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
        found = [n["name"]["value"] for n in self.accessibility_tree()
                 if n["role"]["value"] == "button"]
        self.assertEqual(found, [r["caption"] for r in TAB_ORDER])


class AboutFits(PageTest):
    sentence = "shows_the_whole_about_box_on_every_screen_from_200_by_200"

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


class Sharpness(PageTest):
    sentence = "draws_its_pictures_as_sharp_as_every_screen_within_450_kb_a_device"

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

    sentence = "draws_sharper_pictures_once_made_larger_or_moved_to_a_denser_screen"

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

    sentence = "shows_its_pictures_and_the_systems_colours_under_a_contrast_theme"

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


class BeforeItsScript(PageTest):
    """What the page draws from its HTML and style sheets alone, its script held back by the
    server until the test lets it go: the fitted board, whole, which the script's start must
    leave as it is."""

    sentence = "draws_the_fitted_board_whole_from_its_html_and_style_before_its_script"

    def setUp(self):
        self.browser = Browser(self.flags, page_load="none")
        self.addCleanup(self.browser.close)

    def serve_held(self):
        """Serves the site with druv.js held back until the event given back is set; the
        origin and the event."""
        release = threading.Event()

        class Held(QuietServer):
            def do_GET(self):
                if self.path.split("?")[0].endswith("/druv.js"):
                    # Bounded only against a hang: the test sets it.
                    release.wait(300)
                try:
                    super().do_GET()
                except (BrokenPipeError, ConnectionResetError):
                    pass  # the browser closed before the script it waited for came
        self.addCleanup(release.set)
        server = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Held, directory=str(SITE)))
        threading.Thread(target=server.serve_forever, daemon=True).start()
        self.addCleanup(server.server_close)
        self.addCleanup(server.shutdown)
        return f"http://127.0.0.1:{server.server_port}", release

    def drawn(self):
        """Waits until the page has its faces in use and both pictures arrived, whatever asked
        for them, then gives the screen with the focus taken off."""
        self.browser.js("""(function () { window.__drawn = false;
            const pictures = () => performance.getEntriesByType('resource')
                .filter(e => /images\/(laboratory|chemist)/.test(e.name) && e.responseEnd > 0);
            (function wait() {
                const faces = [...document.fonts].filter(f => f.status === 'loaded').length;
                if (faces === 3 && pictures().length === 2)
                    requestAnimationFrame(() => requestAnimationFrame(() => {
                        window.__drawn = true; }));
                else
                    setTimeout(wait, 20);
            })(); })()""")
        self.browser.wait_for("window.__drawn === true")
        self.js("document.activeElement && document.activeElement.blur()")
        self.browser.frame()
        return self.browser.screenshot()

    def test_with_its_script_held_back_the_page_draws_the_fitted_board_the_script_then_keeps(self):
        for width, height, ratio, touch in [(1366, 768, 1, False), (360, 640, 3, True),
                                            (3840, 2160, 1, False), (900, 600, 2, False)]:
            with self.subTest(f"{width} x {height} at {ratio}" + (" by touch" * touch)):
                origin, release = self.serve_held()
                self.browser.viewport(width, height, ratio, mobile=touch)
                self.browser.cdp("Emulation.setTouchEmulationEnabled", enabled=touch,
                                 maxTouchPoints=5)
                self.browser.driver.get(origin + "/index.html")
                before = self.drawn()
                self.assertFalse(self.js("return document.documentElement.classList"
                                         ".contains('scripted')"), "the script ran")
                # What it draws is the board, whole and in place.
                self.assertEqual(self.turn() != 0, touch)
                for row, dx, dy, colour in [
                        (BY_NAME[TAB_ORDER[1]["control"]], 6, 8, BOARD_COLOUR),
                        (STRIP, STRIP["width"] - 4, 2.5, BACK_COLOUR)]:
                    x, y = self.point_of(row, dx, dy)
                    self.assertEqual(before.getpixel((int(x * ratio), int(y * ratio))), colour,
                                     row["control"])
                release.set()
                self.browser.wait_state("ready")
                after = self.drawn()
                self.assertEqual(differing(before, after, by=0), 0,
                                 "the script's start changed the board")


# A browser whose style sheets cannot take the ratio of two lengths (Firefox ESR 140): it says
# so when asked, and the sheet's own fit leaves the stage at one stage pixel a screen pixel.
NO_LENGTH_RATIOS = """
(() => {
    const supports = CSS.supports.bind(CSS);
    CSS.supports = (...words) => words.join(' ').includes('atan2') ? false : supports(...words);
    document.addEventListener('DOMContentLoaded', () => {
        const sheet = document.createElement('style');
        sheet.textContent = ':root { --scale: 1 }';
        document.head.append(sheet);
    });
})();
"""


class FitByScript(PageTest):
    """Where the style sheet cannot fit the stage, the script does, as the sheet would."""

    sentence = "fits_every_screen_by_its_script_where_the_style_sheet_cannot_divide_lengths"

    def test_the_script_fits_and_turns_the_stage_as_the_style_sheet_would(self):
        self.browser.cdp("Page.addScriptToEvaluateOnNewDocument", source=NO_LENGTH_RATIOS)
        aspect = WINDOW["width"] / WINDOW["height"]
        for width, height, touch in [(1366, 768, False), (900, 600, False), (400, 800, False),
                                     (360, 640, True), (640, 360, True)]:
            with self.subTest(f"{width} x {height}" + (" by touch" * touch)):
                self.browser.viewport(width, height, 1, mobile=touch)
                self.browser.cdp("Emulation.setTouchEmulationEnabled", enabled=touch,
                                 maxTouchPoints=5)
                self.open()
                self.browser.frame()
                left, top, w, h = self.stage_box()
                self.assertTrue(abs(w - width) < 0.5 or abs(h - height) < 0.5,
                                f"the stage, {w:.1f} x {h:.1f}, does not fill the screen one way")
                self.assertLessEqual(max(w - width, h - height), 0.5)
                turned = touch and height > width and width < 500
                self.assertAlmostEqual(w / h, 1 / aspect if turned else aspect, delta=0.002)
                self.assertEqual(self.turn() != 0, turned)
        # A window made larger is fitted anew.
        self.browser.viewport(1366, 768, 1)
        self.browser.frame()
        self.assertAlmostEqual(self.stage_box()[2], 1366, delta=0.5)


class Paper(PageTest):
    """Printed with the browser's defaults (DevTools' printToPDF without options, as Ctrl+P)."""

    sentence = "prints_the_whole_board_on_one_page_sideways_with_the_drawing_as_a_background"

    def print_page(self, **options):
        folder = Path(tempfile.mkdtemp(prefix="druv-web-print-"))
        self.addCleanup(shutil.rmtree, folder)
        pdf = folder / "board.pdf"
        pdf.write_bytes(base64.b64decode(self.browser.cdp("Page.printToPDF", **options)["data"]))
        info = dict(line.split(":", 1) for line in subprocess.run(
            ["pdfinfo", str(pdf)], capture_output=True, text=True, check=True).stdout.splitlines())
        width, _, height = info["Page size"].split()[:3]
        words = subprocess.run(["pdftotext", "-bbox", str(pdf), "-"], capture_output=True,
                               text=True, check=True).stdout
        found = [(html.unescape(text), dict(zip(("xMin", "yMin", "xMax", "yMax"),
                                                map(float, box))))
                 for *box, text in re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)"'
                                              r' xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>',
                                              words)]
        self.assertTrue(found, words)
        return int(info["Pages"]), float(width), float(height), found, pdf

    def test_the_whole_board_prints_on_one_page_sideways_every_caption_in_its_place(self):
        for width, height, ratio, touch in [(1366, 768, 1, False), (360, 640, 3, True),
                                            (3840, 2160, 1, False)]:
            with self.subTest(f"{width} x {height} at {ratio}" + (" by touch" * touch)):
                self.browser.viewport(width, height, ratio, mobile=touch)
                self.browser.cdp("Emulation.setTouchEmulationEnabled", enabled=touch,
                                 maxTouchPoints=5)
                self.open()
                pages, page_w, page_h, words, _ = self.print_page()
                self.assertEqual(pages, 1)
                # The board is wider than tall: sideways, the page gives it more room.
                self.assertGreater(page_w, page_h)
                rows = CELLS + [ABOUT, LABEL]
                where = {}
                for text, box in words:
                    where.setdefault(text, []).append(box)
                placed = []
                for row in rows:
                    boxes = where.get(row["caption"].strip(), [])
                    self.assertEqual(len(boxes), 1,
                                     f"{row['caption']!r} printed {len(boxes)} times")
                    b = boxes[0]
                    self.assertTrue(0 <= b["xMin"] < b["xMax"] <= page_w and
                                    0 <= b["yMin"] < b["yMax"] <= page_h, row["caption"])
                    placed.append((row, (b["xMin"] + b["xMax"]) / 2, (b["yMin"] + b["yMax"]) / 2))
                # One scale and offset from the board to the paper puts every caption in its
                # own control, as designed; the board fills the page's width but for margins.
                xs = sorted(placed, key=lambda p: p[0]["left"])
                (r0, x0, _), (r1, x1, _) = xs[0], xs[-1]
                scale = (x1 - x0) / ((r1["left"] + r1["width"] / 2) -
                                     (r0["left"] + r0["width"] / 2))
                self.assertGreater(scale * WINDOW["width"], page_w * 0.8)
                ys = sorted(placed, key=lambda p: p[0]["top"])
                top = ys[0][2] - scale * (ys[0][0]["top"] + ys[0][0]["height"] / 2)
                left = x0 - scale * (r0["left"] + r0["width"] / 2)
                for row, x, y in placed:
                    right = min(row["left"] + row["width"], WINDOW["width"])
                    self.assertTrue(left + scale * row["left"] < x < left + scale * right and
                                    top + scale * row["top"] < y <
                                    top + scale * (row["top"] + row["height"]),
                                    f"{row['caption']} printed outside its control")

    def test_the_drawing_and_the_faces_print_where_the_browser_prints_backgrounds(self):
        self.open()
        for backgrounds in (False, True):
            with self.subTest(backgrounds=backgrounds):
                _, page_w, page_h, words, pdf = self.print_page(printBackground=backgrounds)
                subprocess.run(["pdftoppm", "-r", "72", "-png", "-singlefile", str(pdf),
                                str(pdf.with_suffix(""))], check=True)
                shot = Image.open(pdf.with_suffix(".png")).convert("RGB")
                by_text = {t: b for t, b in words}
                ti, ca = by_text[BY_NAME["Ti"]["caption"]], by_text[BY_NAME["Ca"]["caption"]]
                # Ti and Ca stand side by side: their distance on paper gives the scale.
                scale = ((ti["xMin"] + ti["xMax"]) - (ca["xMin"] + ca["xMax"])) / 2 / (
                    BY_NAME["Ti"]["left"] - BY_NAME["Ca"]["left"])
                centre = ((ti["xMin"] + ti["xMax"]) / 2, (ti["yMin"] + ti["yMax"]) / 2)
                row = BY_NAME["Ti"]
                corner = (centre[0] - scale * (row["width"] / 2 - 4),
                          centre[1] - scale * (row["height"] / 2 - 4))
                face = shot.getpixel((int(corner[0] * shot.width / page_w),
                                      int(corner[1] * shot.height / page_h)))
                if backgrounds:
                    self.assertEqual(face, BOARD_COLOUR)
                    he = BY_NAME["He"]
                    left = corner[0] - scale * (row["left"] + 4)
                    top = corner[1] - scale * (row["top"] + 4)
                    def on_shot(x, y):
                        return (int((left + scale * x) * shot.width / page_w),
                                int((top + scale * y) * shot.height / page_h))
                    portrait = shot.crop(on_shot(he["left"] + 4, he["top"] + 4) +
                                         on_shot(he["left"] + he["width"] - 4,
                                                 he["top"] + he["height"] - 4))
                    self.assertGreater(len(portrait.getcolors(1 << 16)), 40, "no portrait on He")
                else:
                    self.assertEqual(face, (255, 255, 255))


class Firefox(unittest.TestCase):
    sentence = "draws_the_whole_board_in_firefox_from_disk"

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
