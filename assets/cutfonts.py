#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

"""Cuts Debian's Liberation faces down to the letters the game can show, for the web edition
(WOFF2) and for the desktop window, which carries them for machines with no usable font.

The font licence reserves the name "Liberation" for the unmodified fonts, so the cut faces are
renamed "Druv Serif" and "Druv Sans"; no name record of theirs says "Liberation" (the trademark
notice for that name goes with it). Their copyright and licence records are kept.

    cutfonts.py --fonts DIR --format {ttf,woff2} --out DIR [--letters TEXT]...
"""

import argparse
import os

from fontTools import subset

# Every letter a caption, the label, the About box or the web page's failure line can use:
# printable ASCII and the Turkish letters, so that a change of wording needs no change here. The
# About box's settings are added letter by letter (--letters), being whatever the packager typed.
LETTERS = set(map(chr, range(0x20, 0x7f))) | set("ÇçĞğİıÖöŞşÜü")

# fontconfig files a face under a language only when it holds every letter of that language,
# and the toolkit looks for faces of Latin script among those filed under English. The desktop's
# faces, which fontconfig reads, hold Latin-1's letters too; the web page's need not.
FILED_LETTERS = set(map(chr, range(0xc0, 0x100))) - set("×÷")

FACES = [
    # (source file, family it is renamed to, style, file name without its extension)
    ("LiberationSerif-Bold.ttf", "Druv Serif", "Bold", "druv-serif-bold"),
    ("LiberationSans-Regular.ttf", "Druv Sans", "Regular", "druv-sans"),
    ("LiberationSans-Bold.ttf", "Druv Sans", "Bold", "druv-sans-bold"),
]

# Copyright, family, style, unique id, full name, version, PostScript name, vendor URL, licence
# and licence URL; the rest is either the reserved name again or of no use to a cut face.
KEPT_NAMES = [0, 1, 2, 3, 4, 5, 6, 11, 13, 14]


def cut_font(source, family, style, target, letters, flavor):
    """Writes `source` cut down to `letters` and renamed to `family` `style` as `target`, in
    `flavor` ("woff2", or None for TrueType)."""
    options = subset.Options()
    options.flavor = flavor
    options.hinting = False
    options.desubroutinize = True
    options.name_IDs = KEPT_NAMES
    options.layout_features = ["kern", "liga"]
    font = subset.load_font(source, options)
    cutter = subset.Subsetter(options)
    cutter.populate(unicodes=sorted(ord(c) for c in letters))
    cutter.subset(font)
    full = family if style == "Regular" else f"{family} {style}"
    renamed = {1: family, 2: style, 3: f"{full};druv", 4: full, 6: full.replace(" ", "-")}
    for record in font["name"].names:
        if record.nameID in renamed:
            record.string = renamed[record.nameID]
    subset.save_font(font, target, options)


def cut_all(fonts, out, flavor, letters):
    """Cuts every face of FACES from the folder `fonts` into the folder `out`."""
    extension = flavor or "ttf"
    os.makedirs(out, exist_ok=True)
    for source, family, style, stem in FACES:
        cut_font(os.path.join(fonts, source), family, style,
                 os.path.join(out, f"{stem}.{extension}"), letters, flavor)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--fonts", required=True, help="folder of Debian's Liberation fonts")
    parser.add_argument("--format", required=True, choices=["ttf", "woff2"])
    parser.add_argument("--out", required=True, help="folder the cut faces are written to")
    parser.add_argument("--letters", action="append", default=[],
                        help="more letters to keep (the About box's settings)")
    args = parser.parse_args()
    letters = LETTERS.union(*map(set, args.letters))
    if args.format == "ttf":
        letters |= FILED_LETTERS
    cut_all(args.fonts, args.out, None if args.format == "ttf" else args.format, letters)


if __name__ == "__main__":
    main()
