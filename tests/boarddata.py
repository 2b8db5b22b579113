# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The tests' own account of the board, read from board.tsv beside this file: what the game
must show, kept apart from the game's tables so that a fault in those shows up as a
difference. The Python tests' counterpart of boarddata.h and boarddata.sh.
"""

from pathlib import Path

TABLE = Path(__file__).resolve().with_name("board.tsv")
WORDS = TABLE.with_name("words.tsv")
ABOUT_LINE = TABLE.with_name("aboutline.txt")
WEIGHTS = TABLE.with_name("weights.tsv")

# The fields that hold whole numbers; every other field is text, a caption blanks included.
NUMBERS = ("row", "column", "code", "tab", "left", "top", "width", "height")


class BrokenTable(Exception):
    pass


def read_words(path=WORDS):
    """The game's words that no control shows, from words.tsv: {what: words}."""
    lines = [line for line in Path(path).read_text(encoding="utf-8").split("\n")
             if line and not line.startswith("#")]
    return dict(line.split("\t", 1) for line in lines[1:])


def read_board(path=TABLE):
    """Every row of the table at path, in its order, as a dict by field name: "-" is None and
    the fields of NUMBERS are ints. Raises BrokenTable for a table without a header, a row
    whose fields do not match the header's, a field of NUMBERS that holds no whole number, or
    a control or a square of the board that two rows claim."""
    path = Path(path)
    header, rows = None, []
    # Each control and each square by the line that first claimed it: a row written twice
    # would otherwise count its control twice, or hide the one it was copied over.
    claimed = {}
    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        if not line or line.startswith("#"):
            continue
        fields = line.split("\t")
        if header is None:
            header = fields
            missing = [name for name in NUMBERS if name not in header]
            if missing:
                raise BrokenTable(f"{path}:{number}: the header has no field {missing[0]}")
            continue
        if len(fields) != len(header):
            raise BrokenTable(f"{path}:{number}: {len(fields)} fields, not {len(header)}: {line!r}")
        row = {name: None if value == "-" else value for name, value in zip(header, fields)}
        for name in NUMBERS:
            if row[name] is not None:
                try:
                    row[name] = int(row[name])
                except ValueError:
                    raise BrokenTable(f"{path}:{number}: {name} {row[name]!r} is no number") from None
        claims = [("control", row["control"])]
        if row["kind"] == "cell":
            claims.append(("square", f"{row['row']},{row['column']}"))
        for claim in claims:
            if claim in claimed:
                raise BrokenTable(f"{path}:{number}: {claim[0]} {claim[1]} again, first on line "
                                  f"{claimed[claim]}")
            claimed[claim] = number
        rows.append(row)
    if header is None:
        raise BrokenTable(f"{path}: no header")
    return rows


def of_kind(rows, kind):
    """The rows of one kind, in the table's order (the 72 cells in grid order)."""
    return [row for row in rows if row["kind"] == kind]


def one_of_kind(rows, kind, control=None):
    """The one row of kind (and of that control, if given); BrokenTable if there is none or
    more than one."""
    found = [row for row in of_kind(rows, kind) if control is None or row["control"] == control]
    if len(found) != 1:
        raise BrokenTable(f"{len(found)} rows of kind {kind} {control or ''}, not one")
    return found[0]


def about_line(name, email, path=ABOUT_LINE):
    """The About box's whole line from aboutline.txt, for an author's name and address."""
    lines = [line for line in Path(path).read_text(encoding="utf-8").split("\n")
             if line and not line.startswith("#")]
    if len(lines) != 1:
        raise BrokenTable(f"{path}: {len(lines)} lines besides its comments, not 1")
    return lines[0].replace("{AboutEmail}", email).replace("{AboutName}", name)


def colour(row):
    """A row's fill as (red, green, blue), each 0 to 255; BrokenTable where it has none."""
    fill = row["fill"]
    if fill is None or len(fill) != 6:
        raise BrokenTable(f"{row['kind']} {row['control']} has no fill as rrggbb: {fill!r}")
    return tuple(int(fill[i:i + 2], 16) for i in (0, 2, 4))


def read_weights(path=WEIGHTS):
    """The most each part of the web edition may weigh, from weights.tsv: {what: bytes}."""
    lines = [line for line in Path(path).read_text(encoding="utf-8").split("\n")
             if line and not line.startswith("#")]
    return {what: int(kib) * 1024 for what, kib in (line.split("\t") for line in lines[1:])}
