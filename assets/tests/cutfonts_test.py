#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The faces cut from Debian's Liberation fonts, as the game ships them.

    cutfonts_test.py LIBERATION_FOLDER FACE_OR_FOLDER...

The fonts' licence (the SIL Open Font License with "Liberation" as a Reserved Font Name) lets a
modified font be passed on only under another name, and only with its copyright and licence. So
no name record of a cut face may say "Liberation" (its family, full name, PostScript name, unique
id or any other), it must be one of the game's own families, and its copyright and licence
records must be those of the face it was cut from: Druv Serif Bold from Liberation Serif Bold.
"""

import os
import sys

from fontTools.ttLib import TTFont

RESERVED = "liberation"
FAMILIES = {"Druv Serif", "Druv Sans"}
# Copyright, licence and licence URL.
CARRIED_OVER = (0, 13, 14)


def names(font):
    """Every name record's text, by name ID (Windows records first, then any other)."""
    table = {}
    for record in sorted(font["name"].names, key=lambda r: r.platformID != 3):
        table.setdefault(record.nameID, []).append(record.toUnicode())
    return table


def check(liberation, path):
    failures = []
    cut = names(TTFont(path))
    for name_id, texts in sorted(cut.items()):
        for text in texts:
            if RESERVED in text.lower():
                failures.append(f"{path}: name record {name_id} says {text!r}")
    family = cut.get(1, [""])[0]
    style = cut.get(2, [""])[0]
    if family not in FAMILIES:
        failures.append(f"{path}: family {family!r}, not one of {sorted(FAMILIES)}")
        return failures
    source = os.path.join(liberation, "Liberation" + family.split(" ", 1)[1] + f"-{style}.ttf")
    original = names(TTFont(source))
    for name_id in CARRIED_OVER:
        if cut.get(name_id, [None])[0] != original[name_id][0]:
            failures.append(f"{path}: name record {name_id} is {cut.get(name_id)!r}, "
                            f"not {os.path.basename(source)}'s {original[name_id][0]!r}")
    print(f"{os.path.basename(path)}: {family} {style}, from {os.path.basename(source)}")
    return failures


def faces_in(paths):
    """The files named, and every .ttf and .woff2 file in the folders named."""
    for path in paths:
        if os.path.isdir(path):
            yield from sorted(os.path.join(path, n) for n in os.listdir(path)
                              if n.endswith((".ttf", ".woff2")))
        else:
            yield path


def main():
    liberation, faces = sys.argv[1], list(faces_in(sys.argv[2:]))
    if not faces:
        sys.exit("no faces to check")
    failures = [f for face in faces for f in check(liberation, face)]
    for failure in failures:
        print("FAIL:", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
