# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
"""A benchmark's results file: one dated line per run, appended, in the form that the desktop
benchmark's results file has (bench/results.h)."""

import os
import subprocess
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


def append(file, rounds, fields):
    """Appends to file one tab-separated line: the date and time in UTC, the commit (as
    commit_of gives it), the processors online, the load average at the start and now, rounds,
    then fields."""
    path = Path(file).resolve()
    line = [time.strftime("%Y-%m-%dT%H:%MZ", time.gmtime()), commit_of(path),
            str(os.cpu_count()), f"{LOAD_AT_START:.2f} to {os.getloadavg()[0]:.2f}",
            str(rounds)] + list(fields)
    with path.open("a", encoding="utf-8") as out:
        out.write("\t".join(line) + "\n")
