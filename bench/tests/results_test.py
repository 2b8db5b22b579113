# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
"""The benchmarks' results line as the web benchmark writes it, in scratch git trees of the
test's own."""

import calendar
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
import results  # noqa: E402


class ResultsFile(unittest.TestCase):
    def setUp(self):
        self.dir = Path(tempfile.mkdtemp(prefix="druv-webresults-"))
        self.addCleanup(shutil.rmtree, self.dir)
        self.file = self.dir / "results.tsv"

    def commit(self):
        """A git tree of one commit, with the results file in it; its short commit."""
        (self.dir / "notes.txt").write_text("first\n")
        self.file.write_text("# seed\n")
        git = ["git", "-C", str(self.dir), "-c", "user.name=t", "-c", "user.email=t@example.com",
               "-c", "commit.gpgsign=false"]
        for args in (["init", "-q"], ["add", "notes.txt", "results.tsv"],
                     ["commit", "-q", "-m", "seed"]):
            subprocess.run(git + args, check=True)
        return subprocess.run(["git", "-C", str(self.dir), "rev-parse", "--short", "HEAD"],
                              capture_output=True, text=True, check=True).stdout.strip()

    def last_fields(self):
        return self.file.read_text().splitlines()[-1].split("\t")

    def test_appends_one_dated_line_with_the_commit_the_machine_and_the_figures(self):
        head = self.commit()
        # A time zone far from UTC, and a load at the start that the machine's cannot be now.
        self.addCleanup(os.environ.__setitem__, "TZ", os.environ.get("TZ", "UTC"))
        self.addCleanup(time.tzset)
        os.environ["TZ"] = "Asia/Tokyo"
        time.tzset()
        self.addCleanup(setattr, results, "LOAD_AT_START", results.LOAD_AT_START)
        results.LOAD_AT_START = 12345.678
        results.append(self.file, 41, ["web start-up game/text 1.50; targets missed"])
        results.append(str(self.file), 3, ["second"])
        lines = self.file.read_text().splitlines()
        self.assertEqual(len(lines), 3)
        self.assertEqual(lines[0], "# seed")
        first, second = lines[1].split("\t"), lines[2].split("\t")
        self.assertEqual(len(first), 6, lines[1])
        self.assertRegex(first[0], r"^\d{4}-\d\d-\d\dT\d\d:\d\dZ$")
        written = calendar.timegm(time.strptime(first[0], "%Y-%m-%dT%H:%MZ"))
        self.assertLess(abs(written - time.time()), 120, first[0])
        self.assertEqual(first[1], head)
        self.assertEqual(first[2], str(os.cpu_count()))
        self.assertTrue(re.fullmatch(r"12345\.68 to \d+\.\d\d", first[3]), first[3])
        self.assertEqual(first[4:], ["41", "web start-up game/text 1.50; targets missed"])
        # The results file itself, changed by the first line, does not make the tree a changed one.
        self.assertEqual(second[1], head)
        self.assertEqual(second[4:], ["3", "second"])

    def test_marks_the_commit_when_a_tracked_file_differs_from_it(self):
        head = self.commit()
        (self.dir / "notes.txt").write_text("changed\n")
        results.append(self.file, 1, ["x"])
        self.assertEqual(self.last_fields()[1], head + "+")

    def test_says_no_commit_outside_a_git_tree(self):
        results.append(self.file, 1, ["x"])
        self.assertEqual(self.last_fields()[1], "-")


if __name__ == "__main__":
    unittest.main()
