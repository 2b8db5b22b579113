# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Configures the tests against an installed game and site, as the autopkgtest does, and checks
that no system test names the build's own game or site: against an installed package, those are
whatever an earlier build left there, or nothing.

    testedgame_test.py SOURCE_DIR
"""

import json
import subprocess
import sys
import tempfile
from pathlib import Path

source = Path(sys.argv[1])
with tempfile.TemporaryDirectory() as folder:
    build = Path(folder) / "build"
    # Paths where nothing is: the test reads the tests' command lines and runs none of them.
    installed = Path(folder) / "installed"
    subprocess.run(["cmake", "-S", source, "-B", build, "-G", "Ninja", "-DBUILD_TESTING=ON",
                    "-DDRUV_WEB=ON", f"-DDRUV_TESTED_GAME={installed}/games/druv",
                    f"-DDRUV_TESTED_WEB_SITE={installed}/share/druv-web"],
                   check=True, stdout=subprocess.DEVNULL)
    shown = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1", "-L", "^system$"],
                           check=True, capture_output=True, text=True).stdout
    own = [build / "window" / "druv", build / "web"]
    tests = json.loads(shown)["tests"]
    wrong = []
    for test in tests:
        for word in test.get("command", []):
            if any(word == str(path) or word.startswith(f"{path}/") for path in own):
                wrong.append(f"{test['name']}: {word}")
    if not tests:
        sys.exit("FAIL: no system tests were configured")
    if wrong:
        print("FAIL: these system tests name the build's own game or site:", *wrong, sep="\n  ")
        sys.exit(1)
    print(f"{len(tests)} system tests, none naming the build's own game or site")
