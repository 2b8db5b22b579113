#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web edition's start-up, against three floor pages, in Debian's headless Chromium.

    webstart.py SITE BOARD_TSV [--rounds N] [--candidate OTHER_SITE] [--record FILE]

Round by round, in turns, the game from disk and three floor pages. Two are the same stage (the
window's client size in its back colour, fitted to the window as the game fits it) with one line
in the label's font where the label stands: the text floor with nothing else, the picture floor
with the game's laboratory behind it and its portrait on He's face, from the files the game
draws at this size. The board floor is the game as it stands once started, saved without its
scripts. With --candidate, another build of the site is timed in the same rounds. Then the same
rounds again with the processor slowed four times (DevTools CPU throttling), as on a slow
device. Each time runs from the start of navigation to the first frame drawn after the one in
which the page is whole, as the harness itself sees it, never as the page says: every caption
of tests/board.tsv in its place, drawn in a web font that has loaded, and every picture the
stage shows decoded.

Before it measures, the harness checks itself: it must find the game and the floors whole, must
not find whole a copy of the game with a font or a picture missing, nor the floor without its
font, and must time a line or a picture shown 50 ms late never before it was shown and within
two frames after for a line, three for a picture. Otherwise it says "could not measure".

Prints the medians and `web start-up game/board R1 (CPU 4x R2) game/picture R3 game/text R4;
targets met|missed`, the targets being R1 at most 1.05 and R2 at most 1.10 (verdict.py).
Exits 0 when met, 1 when missed, 2 when it could not measure. A benchmark, not a test: its
figures depend on the machine.
"""

import argparse
import json
import shutil
import statistics
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests"))
from browser import Browser  # noqa: E402

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests"))
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "bench"))
import boarddata  # noqa: E402
import results  # noqa: E402
from verdict import SLOW_DEVICE, last_line  # noqa: E402

LATE_MS = 50
FRAME_MS = 1000 / 60
# Shown between two frames, a line is drawn in the next one, and timed when that has been drawn.
# A picture is timed by the presentation of the frame that drew it, at the first frame start
# after that: one frame more.
LATE_FRAMES = {"a line": 2, "a picture": 3}

FLOOR = """<!DOCTYPE html>
<html lang="tr"><head><meta charset="utf-8"><title>floor</title><style>
@font-face {{ font-family: "Floor"; font-weight: bold; src: url("druv-sans-bold.woff2"); }}
html, body {{ margin: 0; }}
#stage {{ position: absolute; left: 0; top: 0; width: {width}px; height: {height}px;
          transform-origin: 0 0; transform: {fit}; background: #{back}; {stage} }}
p {{ position: absolute; left: {left}px; top: {top}px; width: {lwidth}px; height: {lheight}px;
     margin: 0; font: bold 26.25pt "Floor", sans-serif; {line} }}
{extra_style}</style></head><body><div id="stage">{extra}<p>{caption}</p></div>{script}
</body></html>
"""

# The picture floor: the laboratory behind the stage and the portrait centred on He's face,
# clipped to it, each at its own size in stage pixels.
PICTURES_STYLE = """
#stage {{ background: #{back} url("{laboratory}") 0 0 / {lw}px {lh}px no-repeat; }}
#portrait {{ position: absolute; left: {left}px; top: {top}px; width: {width}px;
            height: {height}px; background: url("{chemist}") center / {cw}px {ch}px no-repeat; }}
"""

# For the harness's own check: the floor with the game's picture too, and either of the two
# shown 50 ms late. Each is laid out at once, its font and picture loaded, but hidden (and a
# hidden line not found by a hit test) until a timer shows it.
PICTURE = 'background-image: url("picture.jpg"); background-repeat: no-repeat;'
LATE = {"text": ("", "visibility: hidden;", "document.querySelector('p')"),
        "picture": ("visibility: hidden;", "visibility: visible;",
                    "document.getElementById('stage')")}
LATE_SCRIPT = """<script>setTimeout(() => {{ {element}.style.visibility = 'visible';
document.documentElement.dataset.shown = performance.now(); }}, {ms});</script>"""

# The harness, put into every page before its own scripts. In each frame it asks whether every
# caption stands in its place in a font that has loaded; that frame is drawn by the start of
# the next. A picture is drawn, and so decoded, in the frame whose presentation the browser's
# Element Timing reports as its paint; every element is marked for that as it is made, and the
# picture counts as drawn at the first frame start after that. The time is the latest of them.
HARNESS = """
(() => {
    const want = %s[location.href];
    if (!want)
        return;
    const painted = new Map();
    new PerformanceObserver(list => list.getEntries().forEach(e => {
        if (e.name === 'image-paint' && !painted.has(e.url))
            painted.set(e.url, e.renderTime || e.startTime);
    })).observe({type: 'element', buffered: true});
    new MutationObserver(records => records.forEach(r => r.addedNodes.forEach(n => {
        if (n.nodeType === Node.ELEMENT_NODE) {
            for (const e of [n, ...n.querySelectorAll('*')])
                e.setAttribute('elementtiming', 'druv');
        }
    }))).observe(document, {subtree: true, childList: true});

    function unquote(name) { return name.trim().replace(/^["']|["']$/g, ''); }
    function fontLoaded(element) {
        const style = getComputedStyle(element);
        const family = unquote(style.fontFamily.split(',')[0]);
        const bold = Number(style.fontWeight) >= 600;
        let found = false;
        for (const face of document.fonts) {
            const faceBold = face.weight === 'bold' || Number(face.weight) >= 600;
            if (unquote(face.family) === family && faceBold === bold) {
                if (face.status !== 'loaded')
                    return false;
                found = true;
            }
        }
        return found;
    }
    // The stage's pictures, or null while a caption is missing or not yet in its font.
    function textsWhole() {
        const stage = document.getElementById('stage');
        if (!stage || !stage.checkVisibility())
            return null;
        const s = stage.getBoundingClientRect();
        const k = s.width / want.width;
        for (const [caption, left, top, width, height] of want.texts) {
            let e = document.elementFromPoint(s.left + (left + width / 2) * k,
                                              s.top + (top + height / 2) * k);
            while (e && e !== stage && e.textContent !== caption)
                e = e.parentElement;
            if (!e || e === stage || !fontLoaded(e))
                return null;
        }
        const urls = new Set();
        for (const e of [stage, ...stage.querySelectorAll('*')]) {
            for (const m of getComputedStyle(e).backgroundImage.matchAll(/url\\("([^"]+)"\\)/g))
                urls.add(m[1]);
            if (e.tagName === 'IMG')
                urls.add(e.currentSrc || e.src);
        }
        return urls;
    }
    // Frame starts as the browser gives them to requestAnimationFrame: each frame is drawn by
    // the time the next one starts.
    const starts = [];
    const after = time => starts.find(t => t > time);
    const atOrAfter = time => starts.find(t => t >= time);
    window.__druvWhole = new Promise(resolve => {
        let urls = null;
        let textFrame = null;
        function frame(t) {
            starts.push(t);
            if (textFrame === null) {
                urls = textsWhole();
                if (urls !== null)
                    textFrame = t;
            } else {
                const named = want.pictures.every(
                    name => [...urls].some(u => u.split('/').pop().startsWith(name)));
                if (named && [...urls].every(u => painted.has(u))) {
                    const drawn = [after(textFrame), ...[...urls].map(u => atOrAfter(painted.get(u)))];
                    if (drawn.every(d => d !== undefined)) {
                        window.__druvParts = {text: drawn[0], pictures: Math.max(0, ...drawn.slice(1))};
                        return resolve(Math.max(...drawn));
                    }
                }
            }
            requestAnimationFrame(frame);
        }
        requestAnimationFrame(frame);
    });
})();
"""

# The time of the whole frame, or null if the page is not whole within the given milliseconds.
AWAIT_WHOLE = """
const done = arguments[arguments.length - 1];
const limit = new Promise(r => setTimeout(() => r(null), arguments[0]));
Promise.race([window.__druvWhole, limit]).then(t => done(
    [t, Number(document.documentElement.dataset.shown || 0), window.__druvParts]));
"""


class CouldNotMeasure(Exception):
    pass


def rect(row):
    return [int(row[k]) for k in ("left", "top", "width", "height")]


class Harness:
    def __init__(self, browser, expected):
        self.browser = browser
        browser.cdp("Page.enable")
        browser.cdp("Page.addScriptToEvaluateOnNewDocument",
                    source=HARNESS % json.dumps(expected))

    def time(self, url, limit_ms=20000):
        """The whole frame's time since navigation began, and when the page showed its late
        line (0 if it has none); None for the first if the page was not whole in time."""
        self.browser.driver.get("about:blank")
        self.browser.driver.get(url)
        self.browser.driver.set_script_timeout(limit_ms / 1000 + 10)
        return self.browser.driver.execute_async_script(AWAIT_WHOLE, limit_ms)


def check_harness(harness, pages, checks, broken):
    """Raises CouldNotMeasure unless the harness tells whole pages from pages that lack a part
    and times a line or a picture shown late as late as it is, never before it was shown."""
    for name in ("game", "picture", "text", "board"):
        t, _, _ = harness.time(pages[name])
        if t is None:
            raise CouldNotMeasure(f"the harness never finds the {name} page whole")
    for what, url in broken.items():
        t, _, _ = harness.time(url, limit_ms=2000)
        if t is not None:
            raise CouldNotMeasure(f"the harness finds whole {what}")
    for what, (plain_url, late_url) in checks.items():
        plain, after = [], []
        for round_ in range(9):
            for url in ((plain_url, late_url) if round_ % 2 else (late_url, plain_url)):
                t, shown, _ = harness.time(url)
                if t is None:
                    raise CouldNotMeasure(f"the harness never finds whole the floor with {what}")
                if url == late_url:
                    if shown == 0 or t < shown:
                        raise CouldNotMeasure(f"the harness timed the late {what} at {t:.1f} ms,"
                                              f" before it was shown at {shown:.1f} ms")
                    after.append(t - shown)
                else:
                    plain.append(t)
        lag = statistics.median(after)
        print(f"harness: {what} shown {LATE_MS} ms late is timed {lag:.1f} ms after it was shown"
              f" (without the wait: {statistics.median(plain):.1f} ms from the start)")
        if lag > LATE_FRAMES[what] * FRAME_MS:
            raise CouldNotMeasure(f"the harness timed {what} {lag:.1f} ms after it was shown")


def stage_fit(window, width, height, scale):
    """The stage's transform in a width x height window at a device pixel ratio of 1, as the
    game fits it: scaled by `scale` to fit whole, centred on whole pixels."""
    w, h = int(window["width"]), int(window["height"])
    x, y = int((width - w * scale) / 2 + 0.5), int((height - h * scale) / 2 + 0.5)
    return f"translate({x}px, {y}px) scale({scale})"


# The game once it has started, with every script taken out: what is left is what the browser
# must draw for the board, the start-up's own work aside.
STATIC_BOARD = """
document.querySelectorAll('script').forEach(s => s.remove());
document.querySelectorAll('[elementtiming]').forEach(e => e.removeAttribute('elementtiming'));
return '<!DOCTYPE html>\\n' + document.documentElement.outerHTML;
"""


def write_board_floor(browser, folder, site):
    """The board floor: the site as the game leaves it once started in this browser's window,
    saved without its scripts, beside the site's own style sheet, fonts and pictures."""
    shutil.copytree(site, folder, ignore=shutil.ignore_patterns("*.js"))
    browser.open((site / "index.html").as_uri())
    (folder / "index.html").write_text(browser.js(STATIC_BOARD), encoding="utf-8")
    return (folder / "index.html").as_uri()


def density(name):
    stem = Path(name).stem
    return int(stem.rsplit("@", 1)[1].rstrip("x")) if "@" in stem else 1


def game_picture(site, name, dots):
    """The file of a picture the game draws when a stage pixel covers `dots` device pixels:
    the least dense with enough pixels, else the densest."""
    files = sorted(site.glob(f"images/{name}.*")) + sorted(site.glob(f"images/{name}@*"))
    files.sort(key=lambda p: density(p.name))
    return next((p for p in files if density(p.name) >= dots), files[-1])


def write_picture_floor(folder, site, window, label, portrait, dots, without=None):
    """The text floor with the game's laboratory and portrait behind its line; `without` names
    a picture left out of the folder, for the harness's own check."""
    from PIL import Image
    folder.mkdir(parents=True, exist_ok=True)
    sizes = {}
    for name in ("laboratory", "chemist"):
        plain = game_picture(site, name, 1)
        sizes[name] = Image.open(plain).size
        chosen = game_picture(site, name, dots)
        if name != without:
            shutil.copyfile(chosen, folder / chosen.name)
        sizes[name + "-file"] = chosen.name
    left, top, width, height = rect(portrait)
    style = PICTURES_STYLE.format(
        back=window["fill"], laboratory=sizes["laboratory-file"], lw=sizes["laboratory"][0],
        lh=sizes["laboratory"][1], chemist=sizes["chemist-file"], cw=sizes["chemist"][0],
        ch=sizes["chemist"][1], left=left, top=top, width=width, height=height)
    return write_floor(folder, site, window, label, extra_style=style,
                       extra='<div id="portrait"></div>')


def write_floor(folder, site, window, label, picture=False, late=None, extra_style="",
                extra=""):
    folder.mkdir(parents=True, exist_ok=True)
    font = site / "fonts" / "druv-sans-bold.woff2"
    if font.exists():
        shutil.copyfile(font, folder / "druv-sans-bold.woff2")
    stage, line, script = "", "", ""
    if picture:
        shutil.copyfile(site / "images" / "laboratory.jpg", folder / "picture.jpg")
        stage = PICTURE
    if late:
        stage_late, line, element = LATE[late]
        stage += stage_late
        script = LATE_SCRIPT.format(element=element, ms=LATE_MS)
    left, top, width, height = rect(label)
    (folder / "index.html").write_text(FLOOR.format(
        width=window["width"], height=window["height"], fit=window["fit"], back=window["fill"],
        left=left, top=top, lwidth=width, lheight=height, caption=label["caption"], stage=stage,
        line=line, script=script, extra_style=extra_style, extra=extra), encoding="utf-8")
    return (folder / "index.html").as_uri()


def broken_copies(work, site, window, label, portrait, dots):
    """Copies that a harness must not find whole: the game without one of its fonts or one of
    its pictures, the floor without its font, the picture floor without either picture."""
    urls = {}
    for what, missing in [("the game without its board font", ["fonts/druv-serif-bold.woff2"]),
                          ("the game without its regular face", ["fonts/druv-sans.woff2"]),
                          ("the game without the laboratory", ["images/laboratory*"]),
                          ("the game without the portrait", ["images/chemist*"])]:
        copy = work / f"broken-{len(urls)}"
        shutil.copytree(site, copy)
        for pattern in missing:
            for path in copy.glob(pattern):
                path.unlink()
        urls[what] = (copy / "index.html").as_uri()
    urls["the floor without its font"] = write_floor(work / "floor-no-font", work / "none",
                                                     window, label)
    for name in ("laboratory", "chemist"):
        urls[f"the picture floor without the {name}"] = write_picture_floor(
            work / f"picture-floor-no-{name}", site, window, label, portrait, dots, without=name)
    return urls


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("site")
    parser.add_argument("board_tsv")
    parser.add_argument("--rounds", type=int, default=41)
    parser.add_argument("--candidate", help="another build's site, timed in the same rounds")
    parser.add_argument("--record", metavar="FILE", help="append the run's last line to FILE")
    args = parser.parse_args()
    site = Path(args.site).resolve()
    rows = boarddata.read_board(args.board_tsv)
    window = next(r for r in rows if r["kind"] == "window")
    label = next(r for r in rows if r["kind"] == "label")
    controls = [r for r in rows if r["kind"] in ("cell", "label", "button")]
    picture = next(r for r in rows if r["kind"] == "picture")
    portrait = next(r["picture"] for r in rows if r["kind"] == "cell" and r["picture"] is not None)

    he = next(r for r in rows if r["kind"] == "cell" and r["picture"] is not None)
    width, height = 900, 600
    # Device pixels to a stage pixel, as the stage fits this window.
    dots = min(width / int(window["width"]), height / int(window["height"]))
    window = dict(window, fit=stage_fit(window, width, height, dots))

    work = Path(tempfile.mkdtemp(prefix="druv-webstart-"))
    try:
        pages = {"game": (site / "index.html").as_uri(),
                 "text": write_floor(work / "floor", site, window, label),
                 "picture": write_picture_floor(work / "picture-floor", site, window, label, he,
                                                dots)}
        if args.candidate:
            pages["candidate"] = (Path(args.candidate).resolve() / "index.html").as_uri()
        checks = {
            "a line": (pages["text"], write_floor(work / "late-line", site, window, label,
                                                  late="text")),
            "a picture": (write_floor(work / "picture", site, window, label, picture=True),
                          write_floor(work / "late-picture", site, window, label, picture=True,
                                      late="picture"))}
        broken = broken_copies(work, site, window, label, he, dots)
        game = {"width": int(window["width"]), "pictures": [picture["control"], portrait],
                "texts": [[r["caption"]] + rect(r) for r in controls]}
        floor = {"width": int(window["width"]), "pictures": [],
                 "texts": [[label["caption"]] + rect(label)]}
        picture_floor = dict(floor, pictures=[picture["control"], portrait])

        def want(what):
            return picture_floor if "picture" in what else floor if "floor" in what \
                else game

        expected = {url: {"game": game, "candidate": game, "text": floor,
                          "picture": picture_floor}[name] for name, url in pages.items()}
        expected.update({url: want(what) for what, url in broken.items()})
        for what, (plain, late) in checks.items():
            w = dict(floor, pictures=["picture"] if what == "a picture" else [])
            expected.update({plain: w, late: w})

        runs = {}
        with Browser(width=width, height=height) as chromium:
            chromium.viewport(width, height, 1)
            pages["board"] = write_board_floor(chromium, work / "board-floor", site)
            expected[pages["board"]] = game
            timed = [n for n in ("game", "picture", "text", "board", "candidate") if n in pages]
            harness = Harness(chromium, expected)
            check_harness(harness, pages, checks, broken)
            for slowdown in (1, SLOW_DEVICE):
                chromium.cdp("Emulation.setCPUThrottlingRate", rate=slowdown)
                runs[slowdown] = time_rounds(harness, pages, timed, args.rounds)
    except CouldNotMeasure as failure:
        print(f"could not measure: {failure}")
        return 2
    finally:
        shutil.rmtree(work, ignore_errors=True)

    ratios = {}
    lines = []
    for slowdown, (times, parts) in runs.items():
        where = "" if slowdown == 1 else f" (CPU {slowdown}x slower)"
        medians = {n: statistics.median(v) for n, v in times.items()}
        for name, values in times.items():
            print(f"{name}{where}: median {medians[name]:.1f} ms (min {min(values):.1f},"
                  f" max {max(values):.1f}) over {args.rounds} rounds; captions drawn"
                  f" {statistics.median(p['text'] for p in parts[name]):.1f} ms, pictures"
                  f" {statistics.median(p['pictures'] for p in parts[name]):.1f} ms")
        if "candidate" in medians:
            print(f"candidate/picture{where} {medians['candidate'] / medians['picture']:.2f}")
        ratios[slowdown] = {n: medians["game"] / medians[n] for n in ("board", "picture", "text")}
        if slowdown != 1:
            r = ratios[slowdown]
            lines.append(f"slow device{where}: game/picture {r['picture']:.2f} game/text"
                         f" {r['text']:.2f} game/board {r['board']:.2f}")
            print(lines[-1])
    line, met = last_line(ratios)
    lines.append(line)
    print(lines[-1])
    if args.record:
        results.append(args.record, args.rounds, lines)
    return 0 if met else 1


def time_rounds(harness, pages, timed, rounds):
    """Each page once a round, in turns; the first round warms the browser up."""
    times = {n: [] for n in timed}
    parts = {n: [] for n in timed}
    for round_ in range(rounds + 1):
        shift = round_ % len(timed)
        for name in timed[shift:] + timed[:shift]:
            t, _, drawn = harness.time(pages[name])
            if t is None:
                raise CouldNotMeasure(f"the {name} page was never whole")
            if round_ > 0:
                times[name].append(t)
                parts[name].append(drawn)
    return times, parts


if __name__ == "__main__":
    sys.exit(main())
