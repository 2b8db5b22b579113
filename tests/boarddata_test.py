# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Hands one reader of board.tsv the table as designed and copies of it with a row written
twice, and wants the first read whole and every other refused with a line that says so.

    boarddata_test.py python|shell|cpp [PROGRAM]

PROGRAM is boarddata_reader, which reads a table through boarddata.h.
"""

import resource
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
TABLE = HERE / "board.tsv"


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def field_changed(lines, control, changes):
    """The data line of control with the fields in changes (by header name) replaced."""
    data = [line for line in lines if line and not line.startswith("#")]
    header = data[0].split("\t")
    for line in data[1:]:
        fields = line.split("\t")
        if fields[header.index("control")] == control:
            for name, value in changes.items():
                fields[header.index(name)] = value
            return "\t".join(fields)
    fail(f"board.tsv has no row of {control} to copy")


def again(name, **changes):
    """The table with one more row of name's, just after its own, changed as given."""
    def change(lines):
        copy = field_changed(lines, name, changes)
        at = next(i for i, line in enumerate(lines)
                  if line == field_changed(lines, name, {}))
        return lines[:at + 1] + [copy] + lines[at + 1:]
    return change


# What was done to the table, how, and what the refusal must name.
CASES = (
    ("as designed",                                 lambda lines: lines,                  None),
    ("He's row written twice",                      again("He"),                          "He"),
    ("Neon's row written twice, its blank and all", again("Neon"),                        "Neon"),
    ("Argon's row again below the board",           again("Argon", row="9", column="0"),  "Argon"),
    ("a second cell on He's square",                again("He", control="Xx", caption="Xx"), "0,0"),
    ("the About button's row written twice",        again("Hakkında"),                    "Hakkında"),
    ("the window's row written twice",              again("Form1"),                       "Form1"),
)


def read_with(reader, program, table):
    """Status, the rows read as printed and what went to stderr, of reader reading table."""
    if reader == "python":
        command = [sys.executable, "-c",
                   "import sys; sys.path.insert(0, sys.argv[1]); import boarddata; "
                   "print(len(boarddata.read_board(sys.argv[2])))", str(HERE), str(table)]
    elif reader == "shell":
        # boarddata.sh reads the board.tsv beside it.
        shutil.copy(HERE / "boarddata.sh", table.parent)
        command = ["bash", "-c", 'set -o pipefail; source "$1"; board_rows "*" control | wc -l',
                   "bash", str(table.parent / "boarddata.sh")]
    else:
        command = [program, str(table)]
    # A refusal of boarddata.h aborts: no core file in the test's folder.
    done = subprocess.run(command, capture_output=True, text=True, timeout=60,
                          preexec_fn=lambda: resource.setrlimit(resource.RLIMIT_CORE, (0, 0)))
    return done.returncode, done.stdout.strip(), done.stderr.strip()


def main():
    reader = sys.argv[1]
    program = sys.argv[2] if reader == "cpp" else None
    designed = TABLE.read_text(encoding="utf-8").split("\n")
    work = Path(tempfile.mkdtemp(prefix="druv-boarddata-"))
    faults = []
    try:
        for what, change, named in CASES:
            lines = change(designed)
            table = work / "board.tsv"
            table.write_text("\n".join(lines), encoding="utf-8")
            status, out, err = read_with(reader, program, table)
            rows = sum(1 for line in lines if line and not line.startswith("#")) - 1
            if named is None:
                if status != 0 or out != str(rows):
                    faults.append(f"the table {what}: status {status}, {out or 'no'} rows read, "
                                  f"not {rows}: {err}")
            elif status == 0:
                faults.append(f"the table with {what} was read, {out} rows")
            elif named not in err.splitlines()[-1]:
                faults.append(f"the table with {what} was refused without naming {named}: {err}")
            else:
                print(f"ok: the table with {what}: {err.splitlines()[-1]}")
    finally:
        shutil.rmtree(work)
    if faults:
        fail(f"the {reader} reader of board.tsv: " + "; ".join(faults))
    print(f"ok: the {reader} reader reads the table as designed and refuses every doubled row")


main()
