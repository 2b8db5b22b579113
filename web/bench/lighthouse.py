#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Lighthouse's mobile run of the web edition against a floor page, both served alike.

    lighthouse.py SITE BOARD_TSV --lighthouse CLI [--runs N] [--record FILE]

CLI is Lighthouse's cli/index.js, installed outside the sources (npm install --prefix DIR
lighthouse); Debian's Chromium runs it. The floor is a page with the laboratory file the game
loads on Lighthouse's phone and one line, the label's caption, in the label's face (the site's
own, as a web font), on the stage fitted as the game fits it. Both are served from 127.0.0.1
by Python's http.server, each run with DevTools' throttling (--throttling-method=devtools),
the pages in turns. Prints the medians of first and largest contentful paint and the game's
over the floor's, the targets being FCP at most 1.25 and LCP at most 1.15 times the floor's.
A benchmark, not a test: its figures depend on the machine and its load.
"""

import argparse
import functools
import http.server
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests"))
sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "bench"))
import boarddata  # noqa: E402
import results  # noqa: E402

TARGETS = {"FCP": 1.25, "LCP": 1.15}
AUDITS = {"FCP": "first-contentful-paint", "LCP": "largest-contentful-paint"}

FLOOR_HTML = """<!DOCTYPE html>
<html lang="tr"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>floor</title><link rel="stylesheet" href="floor.css"></head>
<body><div id="view"><div id="stage"><div id="line">{caption}</div></div></div></body></html>
"""
FLOOR_CSS = """@font-face {{ font-family: "Druv Sans"; font-weight: bold; font-display: block;
    src: url("druv-sans-bold.woff2") format("woff2"); }}
:root {{ background: #2e2e2e; --w: {width}px; --h: {height}px;
    --scale: min(tan(atan2(100dvw, var(--w))), tan(atan2(100dvh, var(--h)))); }}
html, body {{ margin: 0; width: 100%; height: 100%; overflow: hidden; }}
#view {{ position: fixed; inset: 0; overflow: hidden; }}
#stage {{ position: absolute; left: 0; top: 0; width: var(--w); height: var(--h);
    transform-origin: 0 0; background: #{back} url("{picture}") no-repeat 0 0 / {pw}px {ph}px;
    transform: translate(calc((100dvw - var(--w) * var(--scale)) / 2),
                         calc((100dvh - var(--h) * var(--scale)) / 2)) scale(var(--scale)); }}
@media (pointer: coarse) and (aspect-ratio < 1) {{
    :root {{ --scale: min(tan(atan2(100dvw, var(--h))), tan(atan2(100dvh, var(--w)))); }}
    #stage {{ transform: translate(calc((100dvw + var(--h) * var(--scale)) / 2),
                                   calc((100dvh - var(--w) * var(--scale)) / 2))
                         rotate(90deg) scale(var(--scale)); }}
}}
#line {{ position: absolute; left: {left}px; top: {top}px; width: {lw}px; height: {lh}px;
    font: bold {size} "Druv Sans", sans-serif; white-space: pre; }}
"""


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(folder):
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Quiet, directory=str(folder)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_port}/index.html"


def lighthouse(cli, url, out):
    """One run; its report as JSON."""
    subprocess.run(["node", cli, url, "--quiet", "--output=json", f"--output-path={out}",
                    "--throttling-method=devtools", "--only-categories=performance",
                    "--chrome-flags=--headless=new --no-sandbox --disable-dev-shm-usage"],
                   env=dict(os.environ, CHROME_PATH="/usr/bin/chromium"), check=True)
    return json.loads(out.read_text(encoding="utf-8"))


def write_floor(folder, site, rows, picture):
    from PIL import Image
    window = boarddata.one_of_kind(rows, "window")
    label = boarddata.one_of_kind(rows, "label")
    plain = Image.open(next(site.glob("images/laboratory.*")))
    folder.mkdir()
    shutil.copyfile(site / picture, folder / Path(picture).name)
    shutil.copyfile(site / "fonts" / "druv-sans-bold.woff2", folder / "druv-sans-bold.woff2")
    (folder / "index.html").write_text(FLOOR_HTML.format(caption=label["caption"]),
                                       encoding="utf-8")
    # The label's face and size as the game's style sheet gives them.
    size = next(line.split(":", 1)[1].strip(" ;") for line in
                (site / "druv.css").read_text(encoding="utf-8").splitlines()
                if line.strip().startswith("--label-size:"))
    (folder / "floor.css").write_text(FLOOR_CSS.format(
        width=window["width"], height=window["height"], back=window["fill"],
        picture=Path(picture).name, pw=plain.width, ph=plain.height, left=label["left"],
        top=label["top"], lw=label["width"], lh=label["height"], size=size), encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("site")
    parser.add_argument("board_tsv")
    parser.add_argument("--lighthouse", required=True, help="Lighthouse's cli/index.js")
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--record", metavar="FILE", help="append the result line to FILE")
    args = parser.parse_args()
    site = Path(args.site).resolve()
    rows = boarddata.read_board(args.board_tsv)
    work = Path(tempfile.mkdtemp(prefix="druv-lighthouse-"))
    servers = []
    try:
        game_server, game = serve(site)
        servers.append(game_server)
        # The floor shows the laboratory file the game loads on Lighthouse's phone.
        first = lighthouse(args.lighthouse, game, work / "game-0.json")
        loaded = [item["url"] for item in
                  first["audits"]["network-requests"]["details"]["items"]
                  if "/images/laboratory" in item["url"]]
        picture = "images/" + loaded[0].rsplit("/", 1)[1]
        write_floor(work / "floor", site, rows, picture)
        floor_server, floor = serve(work / "floor")
        servers.append(floor_server)
        figures = {"game": {k: [] for k in AUDITS}, "floor": {k: [] for k in AUDITS}}
        for run in range(args.runs):
            for name, url in (("game", game), ("floor", floor)):
                report = lighthouse(args.lighthouse, url, work / f"{name}-{run + 1}.json")
                for key, audit in AUDITS.items():
                    figures[name][key].append(report["audits"][audit]["numericValue"])
    finally:
        for server in servers:
            server.shutdown()
            server.server_close()
        shutil.rmtree(work, ignore_errors=True)

    parts, met = [], {}
    for key in AUDITS:
        game_ms = statistics.median(figures["game"][key])
        floor_ms = statistics.median(figures["floor"][key])
        ratio = game_ms / floor_ms
        met[key] = round(ratio, 2) <= TARGETS[key]
        print(f"{key}: game {[round(v) for v in figures['game'][key]]}, floor"
              f" {[round(v) for v in figures['floor'][key]]} ms")
        parts.append(f"{key} {game_ms:.0f} against {floor_ms:.0f} ms {ratio:.2f}")
    version = json.loads((Path(args.lighthouse).resolve().parents[1] / "package.json")
                         .read_text(encoding="utf-8"))["version"]
    line = (f"lighthouse {version} mobile devtools ({picture}): {', '.join(parts)}; targets " +
            ", ".join(f"{k} {TARGETS[k]:.2f} {'met' if met[k] else 'missed'}" for k in AUDITS))
    print(line)
    if args.record:
        results.append(args.record, args.runs, [line])
    return 0 if all(met.values()) else 1


if __name__ == "__main__":
    sys.exit(main())
