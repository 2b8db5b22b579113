# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page test groups of how the page reaches a player: from disk and from a server, under
content security policies, with a core or a script that fails, on a home screen, and as a
page on its own."""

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
import tempfile
import threading
import time
import unittest
import urllib.parse
from pathlib import Path

from PIL import Image

from browser import Firefox as FirefoxBrowser
from pagefixtures import (ABOUT, ABOUT_TEXT, ABOUT_TITLE, BACK_COLOUR, BOARD_COLOUR, BY_NAME,
                          PAIR_CODES, PageTest, QuietServer, fresh_game, SITE, STRIP, TAB_ORDER, URL,
                          WINDOW, about_text, pair, serve, shown_pictures)
import boarddata  # noqa: E402  (on the path pagefixtures sets)


class PageOnItsOwn(PageTest):
    """The built page as a browser or a validator gets it, before or without its script."""

    sentence = "carries_its_title_language_and_licence_and_validates_without_its_script"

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
        dialogs = [n for n in self.accessibility_tree() if n["role"]["value"] == "dialog"]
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

    sentence = "shows_an_about_name_and_address_that_read_as_html_as_plain_words"
    label = "source"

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


class Anywhere(PageTest):
    sentence = "plays_from_disk_offline_keeps_nothing_and_fits_every_screen"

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


def play_whole_game(test):
    """Every pair, name then symbol, with the board checked against the rules after each."""
    seen = test.js("""return arguments[0].map(([name, symbol]) => {
        document.getElementById(name).click();
        document.getElementById(symbol).click();
        return [...document.querySelectorAll('#stage button')].filter(b => b.hidden)
            .map(b => b.id).sort();
    })""", [pair(code) for code in PAIR_CODES])
    game = fresh_game()
    for code, hidden in zip(PAIR_CODES, seen):
        for control in pair(code):
            game.click(control)
        test.assertEqual(hidden, sorted(game.hidden), f"after the pair {pair(code)}")
    test.assertEqual(len(seen[-1]), 72)


# Before the page's own scripts: every refusal of the page's policy, as the browser reports it.
WATCH_POLICY = """window.__refused = [];
document.addEventListener('securitypolicyviolation', e =>
    __refused.push(e.effectiveDirective + ' ' + e.blockedURI));"""

LOCKED = "default-src 'self'"
LOCKED_WITH_WASM = "default-src 'self' 'wasm-unsafe-eval'"


class LockedDown(PageTest):
    """Served with a Content-Security-Policy."""

    sentence = "plays_under_a_content_security_policy_with_or_without_wasm_unsafe_eval"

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
    sentence = "plays_with_its_javascript_core_where_webassembly_is_off"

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
    sentence = "says_in_one_line_that_its_core_failed_to_load_or_that_it_needs_javascript"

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
    sentence = "says_in_one_line_that_its_javascript_core_failed_to_load_or_start"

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

    sentence = "says_in_one_line_that_its_script_did_not_run_and_never_while_it_comes_late"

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
    sentence = "installs_on_a_home_screen_full_screen_and_sideways_and_says_nothing_from_disk"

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

    sentence = "describes_itself_in_turkish_and_shows_every_text_inside_a_landmark"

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
    sentence = "plays_under_the_readmes_narrowest_policy_exactly_as_it_is_written"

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
    sentence = "says_in_one_line_in_firefox_too_that_its_script_did_not_run"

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
