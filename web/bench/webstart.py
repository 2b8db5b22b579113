#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web edition's start-up, against a floor page, in Debian's headless Chromium.

    webstart.py SITE BOARD_TSV [ROUNDS]

Round by round, alternately, the game from disk and a floor page of the same stage with one line
in the label's font. Each time is from the start of navigation to the first frame drawn once the
page is whole: for the game, every picture decoded and every font in use; for the floor, its
font in use. Prints the medians and `web start-up game/text R; targets met|missed`, the target
being R at most 1.25. A benchmark, not a test: its figures depend on the machine.
"""

import shutil
import statistics
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests"))
from browser import Browser  # noqa: E402

TARGET = 1.25

FLOOR = """<!DOCTYPE html>
<html lang="tr"><head><meta charset="utf-8"><title>floor</title><style>
@font-face {{ font-family: "Floor"; font-weight: bold; src: url("druv-sans-bold.woff2"); }}
html, body {{ margin: 0; }}
#stage {{ width: {width}px; height: {height}px; background: #{back}; }}
p {{ margin: 0; font: bold 26.25pt "Floor", sans-serif; }}
</style></head><body><div id="stage"><p>{caption}</p></div><script>
document.fonts.ready.then(() => {{ document.documentElement.dataset.state = 'ready'; }});
</script></body></html>
"""

# The first frame after the page is whole: its time since navigation started.
FIRST_WHOLE_FRAME = """
const done = arguments[arguments.length - 1];
function wait() {
    if (document.documentElement.dataset.state !== 'ready')
        return requestAnimationFrame(wait);
    requestAnimationFrame(() => requestAnimationFrame(t => done(t)));
}
wait();
"""


def board_row(tsv, kind):
    lines = [l for l in Path(tsv).read_text(encoding="utf-8").split("\n")
             if l and not l.startswith("#")]
    head = lines[0].split("\t")
    return next(dict(zip(head, l.split("\t"))) for l in lines[1:] if l.startswith(kind + "\t"))


def main():
    site, tsv = Path(sys.argv[1]).resolve(), sys.argv[2]
    rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 15
    window, label = board_row(tsv, "window"), board_row(tsv, "label")
    floor_dir = Path(tempfile.mkdtemp(prefix="druv-webstart-"))
    try:
        shutil.copyfile(site / "fonts" / "druv-sans-bold.woff2", floor_dir / "druv-sans-bold.woff2")
        (floor_dir / "index.html").write_text(FLOOR.format(
            width=window["width"], height=window["height"], back=window["fill"],
            caption=label["caption"]), encoding="utf-8")
        pages = {"game": (site / "index.html").as_uri(), "text": (floor_dir / "index.html").as_uri()}
        times = {"game": [], "text": []}
        with Browser(width=900, height=600) as browser:
            browser.viewport(900, 600, 1)
            for round_ in range(rounds + 1):
                order = ["game", "text"] if round_ % 2 == 0 else ["text", "game"]
                for name in order:
                    browser.driver.get("about:blank")
                    browser.driver.get(pages[name])
                    ms = browser.driver.execute_async_script(FIRST_WHOLE_FRAME)
                    if round_ > 0:  # the first round warms the browser up
                        times[name].append(ms)
    finally:
        shutil.rmtree(floor_dir, ignore_errors=True)
    game, text = statistics.median(times["game"]), statistics.median(times["text"])
    ratio = game / text
    print(f"game: median {game:.1f} ms (min {min(times['game']):.1f}, max {max(times['game']):.1f})"
          f" over {rounds} rounds")
    print(f"text: median {text:.1f} ms (min {min(times['text']):.1f}, max {max(times['text']):.1f})")
    print(f"web start-up game/text {ratio:.2f}; targets {'met' if ratio <= TARGET else 'missed'}")


if __name__ == "__main__":
    main()
