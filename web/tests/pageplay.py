# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page test groups that play: by mouse, keyboard, touch and pen, the About box, the
focus and what assistive technology is told."""

import json
import unittest

from selenium.webdriver.common.keys import Keys

from browser import Firefox as FirefoxBrowser
from pagefixtures import (ABOUT, ABOUT_TEXT, ABOUT_TITLE, BY_NAME, LABEL, PAIR_CODES, PageTest,
                          fresh_game, STRIP, TAB_ORDER, URL, WINDOW, page_id, pair)


class PlayByMouse(PageTest):
    sentence = "plays_a_whole_game_by_mouse_with_misses_between"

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
        game = fresh_game()
        for control, after in zip(clicks, seen):
            hidden_before = list(game.hidden)
            game.click(control)
            self.assertEqual(sorted(after["hidden"]), sorted(game.hidden),
                             f"after a click on {control}")
            gone = [c for c in game.hidden if c not in hidden_before]
            # The symbol goes first, then its name.
            self.assertEqual(after["hides"], gone, f"the order they went in, {control}")
        self.assertEqual(len(game.hidden), 72)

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
    sentence = "plays_a_whole_game_by_keyboard_alone_in_the_tab_order"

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
        game = fresh_game()
        here = "Ti"
        chain = self.actions()
        expected = []
        presses = [Keys.SPACE, Keys.RETURN]
        for k, code in enumerate(PAIR_CODES):
            name, symbol = pair(code)
            later = [pair(c)[1] for c in PAIR_CODES[k + 1:]]
            for control in [name] + later[:1] + [symbol]:
                # Tabs to the control the shorter way round.
                order = [r["control"] for r in TAB_ORDER if game.visible(r["control"])]
                forward = (order.index(control) - order.index(here)) % len(order)
                step = 1 if forward <= len(order) - forward else -1
                while here != control:
                    here = game.step(here, step)
                    if step > 0:
                        chain.send_keys(Keys.TAB)
                    else:
                        chain.key_down(Keys.SHIFT).send_keys(Keys.TAB).key_up(Keys.SHIFT)
                    expected.append([page_id(here), sorted(game.hidden), f"Tab to {here}"])
                chain.send_keys(presses[k % 2])
                game.activate(control)
                # The focus was on the symbol; it moves on as each of the two buttons goes.
                if not game.visible(here):
                    here = game.step(here, 1)
                expected.append([page_id(here), sorted(game.hidden), f"a press on {control}"])
        # The whole game in one chain of key presses, so that it takes one round trip.
        chain.perform()
        seen = self.js("return __keys.slice(1).concat([[document.activeElement.id,"
                       " [...document.querySelectorAll('#stage button')].filter(b => b.hidden)"
                       ".map(b => b.id).sort()]])")
        self.assertEqual(len(seen), len(expected))
        for got, (focus, hidden, after) in zip(seen, expected):
            self.assertEqual(got, [focus, hidden], f"after {after}")
        self.assertEqual(len(game.hidden), 72)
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
                game = fresh_game()
                for control in gone:
                    self.mouse_click(control)
                    game.click(control)
                self.js("document.activeElement.blur()")
                self.assertEqual(self.js("return document.activeElement.tagName"), "BODY")
                self.back_tab() if back else self.key(Keys.TAB)
                shown = [r["control"] for r in TAB_ORDER if game.visible(r["control"])]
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
    sentence = "plays_by_touch_with_the_desktops_rules"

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
        game = fresh_game()
        for code in PAIR_CODES:
            for control in pair(code):
                self.tap(control)
                game.click(control)
            self.assertEqual(sorted(self.hidden_controls()), sorted(game.hidden))
        self.assertEqual(len(self.hidden_controls()), 72)


class PlayByPen(PageTest):
    """A pen on an interactive board or a tablet, as Chromium hands it to the page: pointer
    events of the pen type, with the mouse's events and click after them."""

    sentence = "plays_by_pen_as_by_finger_one_at_a_time_and_with_no_context_menu"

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
    sentence = "shows_the_about_box_by_mouse_keyboard_and_touch"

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


class FocusGiven(PageTest):
    """A focus that a player or a test gives stands, whatever the page does at its own moments:
    each case gives it exactly where one of those moments is due, without waiting on time."""

    sentence = "keeps_a_focus_given_before_its_first_frame_or_as_the_about_box_closes"
    width, height = 900, 600

    def test_a_focus_given_before_the_pages_first_frame_stands(self):
        # Given the moment He is parsed, in the same task, before the browser has drawn
        # anything or given a focus of its own, and before the page's script has run; the page
        # reads "ready" only after its first frame.
        self.browser.cdp("Page.addScriptToEvaluateOnNewDocument", source="""
            new MutationObserver((changes, observer) => {
                const he = document.getElementById('He');
                if (he) {
                    he.focus();
                    window.__focusedAt = document.readyState;
                    observer.disconnect();
                }
            }).observe(document, {childList: true, subtree: true});""")
        self.open()
        self.assertEqual(self.js("return window.__focusedAt || null"), "loading",
                         "He was not focused while the page was parsed")
        self.browser.frame()
        self.assertEqual(self.focused(), "He")
        self.key(Keys.TAB)
        self.assertEqual(self.focused(), "about-button")

    def test_a_focus_given_as_the_about_box_closes_stands(self):
        self.open()
        self.mouse_click(ABOUT["control"])
        self.assertEqual(self.focused(), "about-ok")
        # Closed and followed by a focus of the player's in one task: whatever the page does
        # once the box has closed comes after it.
        self.js("document.getElementById('about').close(); document.getElementById('He').focus()")
        self.browser.frame()
        self.assertEqual(self.focused(), "He")
        self.key(Keys.TAB)
        self.assertEqual(self.focused(), "about-button")


class Accessibility(PageTest):
    sentence = "shows_assistive_technology_the_73_buttons_in_tab_order_and_the_label"

    def buttons(self):
        return [n["name"]["value"] for n in self.accessibility_tree()
                if n["role"]["value"] == "button"]

    def test_screen_readers_find_the_73_buttons_in_tab_order_and_the_label(self):
        self.open()
        self.assertEqual(self.buttons(), [r["caption"] for r in TAB_ORDER])
        texts = [n["name"]["value"] for n in self.accessibility_tree()
                 if n["role"]["value"] == "StaticText"]
        self.assertIn(LABEL["caption"], texts)
        self.assertEqual(self.browser.driver.title, WINDOW["caption"])

    def test_each_board_button_says_which_of_its_pair_it_is(self):
        self.open()
        words = {"symbol": "Element sembol\u00fc", "name": "Element ad\u0131"}
        described = [n.get("description", {}).get("value", "") for n in self.accessibility_tree()
                     if n["role"]["value"] == "button"]
        self.assertEqual(described, [words.get(r.get("role"), "") for r in TAB_ORDER])

    def test_a_matched_pair_leaves_the_tree(self):
        self.open()
        self.mouse_click("Helyum")
        self.mouse_click("He")
        expected = [r["caption"] for r in TAB_ORDER if r["control"] not in ("He", "Helyum")]
        self.assertEqual(self.buttons(), expected)
        self.assertEqual(len(expected), 71)


class Zoom(PageTest):
    sentence = "zooms_under_two_fingers_over_the_board_without_refitting_it_and_not_on_a_double_tap"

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


class FirefoxKeyboard(unittest.TestCase):
    sentence = "keeps_the_focus_on_the_page_and_in_the_about_box_in_firefox"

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
