#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web edition in Debian's Chromium, headless, each test in a fresh profile.

    page_test.py GROUP      runs one group, with DRUV_WEB_SITE (the built folder),
                            DRUV_BOARD_TSV, DRUV_ABOUT_NAME and DRUV_ABOUT_EMAIL in the environment
    page_test.py --groups   prints every group as CLASS:SENTENCE:LABEL, one a line, the
                            sentence naming its CTest test

A group is a test case in one of GROUP_FILES with a sentence of its own; the build asks this
program for them, so that a group is named in its file alone.
"""

import importlib
import sys
import unittest
from pathlib import Path

GROUP_FILES = ("pageplay.py", "pagelooks.py", "pagedelivery.py")


def groups():
    """Every group of every group file, in the order of the files and of each file."""
    sys.path.insert(0, str(Path(__file__).parent))
    found = []
    for file in GROUP_FILES:
        module = importlib.import_module(Path(file).stem)
        found += [value for value in vars(module).values()
                  if isinstance(value, type) and issubclass(value, unittest.TestCase)
                  and value.__module__ == module.__name__ and "sentence" in vars(value)]
    return found


if __name__ == "__main__":
    if sys.argv[1] == "--groups":
        for group in groups():
            print(f"{group.__name__}:{group.sentence}:{getattr(group, 'label', 'system')}")
        sys.exit(0)
    group = next(g for g in groups() if g.__name__ == sys.argv[1])
    suite = unittest.defaultTestLoader.loadTestsFromTestCase(group)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    sys.exit(0 if result.wasSuccessful() else 1)
