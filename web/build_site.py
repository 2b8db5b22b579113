#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Lays out the web edition in one folder and packs the same folder as a reproducible .zip.

The fonts are Debian's Liberation faces, cut down and renamed by assets/cutfonts.py, the
script that cuts the desktop window's faces as well.
"""

import argparse
import base64
import html
import json
import os
import re
import shutil
import subprocess
import sys
import time
import zipfile


def fill_in(source, target, values, once=()):
    """Copies source to target with each @DRUV_...@ placeholder replaced by its value; those in
    `once` must stand exactly once, and none may be left over."""
    text = open(source, encoding="utf-8").read()
    for place, value in values.items():
        if place in once and text.count(place) != 1:
            sys.exit(f"{source}: no single place for {place}")
        text = text.replace(place, value)
    left = re.findall(r"@DRUV_[A-Z0-9_]+@", text)
    if left:
        sys.exit(f"{source}: nothing to fill in for {', '.join(sorted(set(left)))}")
    with open(target, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


def css_comments(text):
    """A style sheet less its comments but its licence's."""
    return re.sub(r"/\*.*?\*/", lambda m: m.group(0) if "SPDX-" in m.group(0) else "", text,
                  flags=re.S)


def js_comments(text):
    """A script less its whole-line comments but its licence's; it holds no text that runs over
    a line."""
    return "\n".join(line for line in text.splitlines()
                     if not line.strip().startswith("//") or "SPDX-" in line)


def compact(path, comments):
    """Drops a file's comments, and its indents and blank lines: the style sheets hold up the
    first frame and the script the game's start, and on a slow network each byte counts."""
    text = comments(open(path, encoding="utf-8").read())
    text = "\n".join(line.strip() for line in text.splitlines() if line.strip()) + "\n"
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        out.write(text)


def core_values(wasm):
    return {"@DRUV_CORE_BASE64@": base64.b64encode(open(wasm, "rb").read()).decode("ascii")}


def jpeg_size(path):
    """Width and height from a baseline or progressive JPEG's frame header."""
    data = open(path, "rb").read()
    at = 2
    while at + 9 < len(data):
        marker, length = data[at + 1], int.from_bytes(data[at + 2:at + 4], "big")
        if marker in (0xc0, 0xc1, 0xc2):
            return (int.from_bytes(data[at + 7:at + 9], "big"),
                    int.from_bytes(data[at + 5:at + 7], "big"))
        at += 2 + length
    sys.exit(f"{path}: no JPEG frame header")


def picture_table(assets, paths):
    """For the page: each picture (laboratory, chemist, named by its files) with its size in
    stage pixels, its plain JPEG's, and its files by density, densest last; name@Nx.ext is
    drawn at N pixels to a stage pixel."""
    table = {}
    for path in paths:
        stem = os.path.splitext(os.path.basename(path))[0]
        name, _, dense = stem.partition("@")
        table.setdefault(name, {"files": []})["files"].append(
            [int(dense.rstrip("x")) if dense else 1, path])
    for name, picture in table.items():
        picture["files"].sort()
        if picture["files"][0][0] != 1:
            sys.exit(f"{name}: no plain picture to take its size from")
        picture["width"], picture["height"] = jpeg_size(
            os.path.join(assets, picture["files"][0][1]))
    return table


JS_CORE_HEAD = """\
// SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
// SPDX-License-Identifier: GPL-3.0-or-later

// The game's core as plain JavaScript, turned from the same WebAssembly module by binaryen's
// wasm2js, for browsers and servers that allow no WebAssembly. A classic script, loaded by
// druv.js only then; window.druvCore(imports) gives the module's exports.
(function () {
"""
JS_CORE_TAIL = """\
window.druvCore = asmFunc;
})();
"""


def write_js_core(source, target):
    """wasm2js writes an ES module, which no browser loads from file://: its body is kept and
    its exports given as one function instead."""
    text = open(source, encoding="utf-8").read()
    body, instantiate, exports = text.partition("\nvar retasmFunc = asmFunc(")
    if not instantiate or "function asmFunc(" not in body:
        sys.exit(f"{source}: not wasm2js's output as known")
    for line in exports.partition("});\n")[2].strip().splitlines():
        if not line.startswith("export var ") or " = retasmFunc." not in line:
            sys.exit(f"{source}: unexpected line after the module: {line}")
    if "import " in body or "export " in body:
        sys.exit(f"{source}: the module imports or exports more than it used to")
    with open(target, "w", encoding="utf-8", newline="\n") as out:
        out.write(JS_CORE_HEAD + body.strip("\n") + "\n" + JS_CORE_TAIL)


def read_board(node, board_script, wasm, interface):
    return json.loads(subprocess.run([node, board_script, wasm, interface], check=True,
                                     capture_output=True, text=True).stdout)


def core_words(node, words_script, wasm, interface):
    # The words come from the core itself, so that the page says without its script what the
    # script would set.
    return json.loads(subprocess.run([node, words_script, wasm, interface], check=True,
                                     capture_output=True, text=True).stdout)


def page_values(words):
    # Escaped for an attribute's value as well as for text.
    return {f"@{key}@": html.escape(value, quote=True) for key, value in words.items()}


def png_size(path):
    """Width and height from a PNG's header chunk."""
    data = open(path, "rb").read(24)
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        sys.exit(f"{path}: not a PNG")
    return int.from_bytes(data[16:20], "big"), int.from_bytes(data[20:24], "big")


def write_manifest(target, words, icons, assets):
    """The web app manifest a home screen opens the game from: full screen, sideways, at the
    page itself; icons are paths under assets, laid out under the same names."""
    manifest = {
        "name": words["DRUV_WINDOW_CAPTION"],
        "description": words["DRUV_DESCRIPTION"],
        "lang": "tr",
        "start_url": "index.html",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "landscape",
        "icons": [{"src": icon, "sizes": "{}x{}".format(*png_size(os.path.join(assets, icon))),
                   "type": "image/png"} for icon in icons],
    }
    with open(target, "w", encoding="utf-8", newline="\n") as out:
        json.dump(manifest, out, ensure_ascii=False, indent=1)
        out.write("\n")


def write_zip(folder, target, epoch):
    # One fixed time, one order and one mode for every entry: the same site, the same bytes.
    stamp = time.gmtime(max(epoch, 315532800))[:6]
    files = []
    for root, dirs, names in os.walk(folder):
        dirs.sort()
        files += [os.path.join(root, n) for n in sorted(names)]
    files.sort(key=lambda p: os.path.relpath(p, folder))
    partial = target + ".part"
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for path in files:
            info = zipfile.ZipInfo("druv-web/" + os.path.relpath(path, folder).replace(os.sep, "/"),
                                   stamp)
            info.external_attr = 0o100644 << 16
            info.create_system = 3
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(path, "rb") as f:
                archive.writestr(info, f.read(), compresslevel=9)
    os.replace(partial, target)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True, help="the web/ folder of the sources")
    parser.add_argument("--assets", required=True, help="the assets/ folder of the sources")
    parser.add_argument("--fonts", required=True, help="folder of Debian's Liberation fonts")
    parser.add_argument("--font-licence", required=True)
    parser.add_argument("--wasm", required=True)
    parser.add_argument("--interface", required=True, help="the core's numbers, as JSON")
    parser.add_argument("--js-core", required=True, help="wasm2js's output for the same module")
    parser.add_argument("--picture", action="append", default=[], metavar="NAME=PATH",
                        help="a picture under --assets, filled in for @DRUV_PICTURE_NAME@")
    parser.add_argument("--home-icon", action="append", default=[], metavar="PATH",
                        help="an icon under --assets for home screens, named in the manifest")
    parser.add_argument("--node", required=True, help="Node, which reads the core's words")
    parser.add_argument("--licence", required=True, help="the program's licence, GPL-3.0")
    parser.add_argument("--about-name", required=True)
    parser.add_argument("--about-email", required=True)
    parser.add_argument("--out", required=True, help="the site's folder, made afresh")
    parser.add_argument("--zip", required=True)
    args = parser.parse_args()

    if os.path.isdir(args.out):
        shutil.rmtree(args.out)
    for sub in ("", "icons", "fonts"):
        os.makedirs(os.path.join(args.out, sub), exist_ok=True)

    pictures = {}
    for picture in args.picture:
        name, _, path = picture.partition("=")
        pictures[f"@DRUV_PICTURE_{name}@"] = path
        os.makedirs(os.path.join(args.out, os.path.dirname(path)), exist_ok=True)
        shutil.copyfile(os.path.join(args.assets, path), os.path.join(args.out, path))

    words = core_words(args.node, os.path.join(args.source, "words.mjs"), args.wasm,
                       args.interface)
    values = page_values(words)
    table = picture_table(args.assets, list(pictures.values()))
    # The page's own modules, imported from the sources; nothing is written into them.
    sys.dont_write_bytecode = True
    sys.path.insert(0, args.source)
    import board_page
    board = board_page.values(read_board(args.node, os.path.join(args.source, "board.mjs"),
                                         args.wasm, args.interface), table)
    fill_in(os.path.join(args.source, "index.html"), os.path.join(args.out, "index.html"),
            {**values, **board}, once=tuple(values) + ("@DRUV_BOARD@", "@DRUV_ROLES@"))
    write_manifest(os.path.join(args.out, "druv.webmanifest"), words, args.home_icon, args.assets)
    write_js_core(args.js_core, os.path.join(args.out, "druv-core.js"))
    for sheet in ("druv.css", "density.css"):
        fill_in(os.path.join(args.source, sheet), os.path.join(args.out, sheet),
                {**pictures, **board})
        compact(os.path.join(args.out, sheet), css_comments)
    fill_in(os.path.join(args.source, "druv.js"), os.path.join(args.out, "druv.js"),
            {**pictures, **core_values(args.wasm)}, once=("@DRUV_CORE_BASE64@",))
    compact(os.path.join(args.out, "druv.js"), js_comments)
    shutil.copyfile(os.path.join(args.source, "noscript.css"),
                    os.path.join(args.out, "noscript.css"))
    # The core inside druv.js is the program's object code: its licence goes with it.
    shutil.copyfile(args.licence, os.path.join(args.out, "LICENSE.txt"))
    for name in ("druv.svg", "druv-32.png"):
        shutil.copyfile(os.path.join(args.assets, "icons", name),
                        os.path.join(args.out, "icons", name))
    for icon in args.home_icon:
        shutil.copyfile(os.path.join(args.assets, icon), os.path.join(args.out, icon))

    sys.path.insert(0, args.assets)
    import cutfonts
    cutfonts.cut_all(args.fonts, os.path.join(args.out, "fonts"), "woff2",
                     cutfonts.LETTERS | set(args.about_name) | set(args.about_email))
    shutil.copyfile(args.font_licence, os.path.join(args.out, "fonts", "LICENSE.txt"))

    write_zip(args.out, args.zip, int(os.environ.get("SOURCE_DATE_EPOCH", "0") or 0))


if __name__ == "__main__":
    main()
