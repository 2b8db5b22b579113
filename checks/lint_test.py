# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs lint.sh over a tree of one file, once a file its check has no fault to find in and once
a file with a fault, and wants the first run to pass and the second to fail.

    lint_test.py CHECK TOOL

The tree is a git repository holding lint.sh and the configuration files of this tree's top
folder, so that the check runs with the settings it has here.
"""

import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent
TOP = HERE.parent

# Each check's file: its name, a version with nothing to find and one with a fault. None for
# the clean version of the C++ file: it is what clang-format makes of the faulty one.
FILES = {
    "clang-format": ("case.cpp", None,                             "int  main( ){return 0;}\n"),
    "shellcheck":   ("case",     '#!/bin/sh\necho "$1"\n',         "#!/bin/sh\necho $1\n"),
    "eslint":       ("case.js",  "window.alert('x');\n",          "var unused = 1;\n"),
    "pyflakes":     ("case.py",  "import os\nprint(os.sep)\n",   "import os\n"),
}


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def lint(tree, check, tool, name, text):
    """lint.sh's status and output with name holding text as the tree's only file to check."""
    (tree / name).write_text(text)
    subprocess.run(["git", "-C", str(tree), "add", "--", name], check=True)
    done = subprocess.run(["bash", str(tree / "checks" / "lint.sh"), check, tool],
                          capture_output=True, text=True, timeout=120)
    return done.returncode, " | ".join((done.stdout + done.stderr).split("\n")).strip(" |")


def main():
    check, tool = sys.argv[1:3]
    name, clean, faulty = FILES[check]
    work = Path(tempfile.mkdtemp(prefix="druv-lint-"))
    try:
        tree = work / "tree"
        (tree / "checks").mkdir(parents=True)
        shutil.copy(HERE / "lint.sh", tree / "checks")
        subprocess.run(["git", "init", "-q", str(tree)], check=True)
        tracked = subprocess.run(["git", "-C", str(TOP), "ls-files", "--", ":(glob).*"],
                                 capture_output=True, text=True, check=True).stdout.split()
        for config in tracked:
            if (TOP / config).is_file():
                shutil.copy(TOP / config, tree)
        if clean is None:
            (tree / name).write_text(faulty)
            clean = subprocess.run([tool, str(tree / name)], capture_output=True, text=True,
                                   check=True).stdout
        status, out = lint(tree, check, tool, name, clean)
        if status != 0:
            fail(f"lint.sh {check} failed, status {status}, on {clean!r}: {out}")
        status, out = lint(tree, check, tool, name, faulty)
        if status == 0:
            fail(f"lint.sh {check} passed {faulty!r}: {out}")
        print(f"ok: lint.sh {check} passes {clean!r} and fails {faulty!r}, status {status}")
    finally:
        shutil.rmtree(work)


main()
