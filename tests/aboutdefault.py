# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Configures the project afresh, with nothing said about the About box, and wants the settings
that both editions take from the cache to be those of about.tsv beside this file.

    aboutdefault.py SOURCE_DIR CMAKE CXX_COMPILER
"""

import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

TABLE = Path(__file__).resolve().with_name("about.tsv")


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def designed():
    """(setting, cache variable, value) of every row of about.tsv."""
    lines = [line for line in TABLE.read_text(encoding="utf-8").split("\n")
             if line and not line.startswith("#")]
    if lines[0].split("\t") != ["setting", "cache", "value"]:
        fail(f"{TABLE}: the header is {lines[0]!r}")
    return [tuple(line.split("\t")) for line in lines[1:]]


def main():
    source, cmake, compiler = sys.argv[1:4]
    work = Path(tempfile.mkdtemp(prefix="druv-aboutdefault-"))
    try:
        # The board alone: the settings are the cache's whatever else is built.
        done = subprocess.run(
            [cmake, "-S", source, "-B", str(work), f"-DCMAKE_CXX_COMPILER={compiler}",
             "-DBUILD_TESTING=OFF", "-DDRUV_WITH_WINDOW=OFF", "-DDRUV_WEB=OFF",
             "-DDRUV_DEBIAN_HARDENING=OFF"],
            capture_output=True, text=True, timeout=240)
        if done.returncode != 0:
            said = " ".join(done.stderr.split())[-500:]
            fail(f"a fresh configuration ended with status {done.returncode}: {said}")
        cache = {}
        for line in (work / "CMakeCache.txt").read_text(encoding="utf-8").splitlines():
            name, colon, rest = line.partition(":")
            if colon and "=" in rest:
                cache[name] = rest.partition("=")[2]
    finally:
        shutil.rmtree(work)
    wrong = [f"{setting} is {cache.get(variable)!r}, not {value!r}"
             for setting, variable, value in designed() if cache.get(variable) != value]
    if wrong:
        fail("configured with no About settings: " + "; ".join(wrong))
    print("ok: configured with no About settings, the box names "
          + " and ".join(f"{value!r}" for _, _, value in designed()))


main()
