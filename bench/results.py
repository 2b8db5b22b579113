# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
"""A benchmark's results file: one dated line per run, appended. The one writer of the line for
every benchmark: the web benchmark imports this, and the desktop benchmark runs it (results.h).

    results.py FILE LOAD_AT_START RUNS FIELD...     appends the line; a negative load is one the
                                                    system did not give
"""

import os
import subprocess
import sys
import time
from pathlib import Path

# Taken when the benchmark starts, which is when it imports this.
LOAD_AT_START = os.getloadavg()[0]


def commit_of(path):
    """The short commit of the git work tree that holds path, with "+" when its tracked files,
    path itself aside, differ from it; "-" where git does not know."""
    git = ["git", "-C", str(path.parent)]
    head = subprocess.run(git + ["rev-parse", "--short", "HEAD"], capture_output=True,
                          text=True)
    if head.returncode != 0:
        return "-"
    changed = subprocess.run(git + ["status", "--porcelain", "--untracked-files=no", "--", ".",
                                    f":(exclude){path.name}"], capture_output=True, text=True)
    return head.stdout.strip() + ("+" if changed.stdout.strip() else "")


def load(value):
    return "-" if value < 0 else f"{value:.2f}"


def append(file, rounds, fields, load_at_start=None):
    """Appends to file one tab-separated line: the date and time in UTC, the commit (as
    commit_of gives it), the processors online, the load average at the start (LOAD_AT_START
    unless given) and now, rounds, then fields."""
    path = Path(file).resolve()
    start = LOAD_AT_START if load_at_start is None else load_at_start
    line = [time.strftime("%Y-%m-%dT%H:%MZ", time.gmtime()), commit_of(path),
            str(os.cpu_count()), f"{load(start)} to {load(os.getloadavg()[0])}",
            str(rounds)] + list(fields)
    with path.open("a", encoding="utf-8") as out:
        out.write("\t".join(line) + "\n")


if __name__ == "__main__":
    file, start, runs, *figures = sys.argv[1:]
    try:
        append(file, int(runs), figures, float(start))
    except OSError as e:
        sys.exit(f"cannot append to {file}: {e.strerror}")
