#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

"""The built web folder as a teacher gets it.

    site_test.py weight SITE CORE            what one device loads and the core, each within
                                             its weight of tests/weights.tsv; prints what
                                             each file weighs
    site_test.py zip SITE ZIP -- BUILD...    the archive holds exactly the folder, its
                                             entries plain files of mode 644, and the build
                                             run twice more gives the same bytes and time
"""

import filecmp
import hashlib
import os
import stat
import subprocess
import sys
import tempfile
import time
import zipfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tests"))
import boarddata  # noqa: E402

WEIGHTS = boarddata.read_weights()
DEVICE_LIMIT = WEIGHTS["device"]
CORE_LIMIT = WEIGHTS["core"]


def files_of(site):
    return sorted(p.relative_to(site).as_posix() for p in Path(site).rglob("*") if p.is_file())


def density(name):
    """1 for a plain picture, N for one named name@Nx.ext."""
    stem = Path(name).stem
    return int(stem.rsplit("@", 1)[1].rstrip("x")) if "@" in stem else 1


def weight(site, core):
    failures = []
    sizes = {name: (Path(site) / name).stat().st_size for name in files_of(site)}
    # A device loads the pictures of one density, and may load every other file but the
    # licences, which the page only links to for a reader to open.
    shared = sum(n for name, n in sizes.items()
                 if not name.startswith("images/") and not name.endswith("LICENSE.txt"))
    densities = {}
    for name, n in sizes.items():
        if name.startswith("images/"):
            densities[density(name)] = densities.get(density(name), 0) + n
    if not densities:
        failures.append("the folder holds no pictures")
    for d, pictures in sorted(densities.items()):
        if shared + pictures > DEVICE_LIMIT:
            failures.append(f"a device drawing the {d}x pictures loads {shared + pictures} bytes,"
                            f" more than {DEVICE_LIMIT}")
    core_size = Path(core).stat().st_size
    if core_size > CORE_LIMIT:
        failures.append(f"the core weighs {core_size} bytes, more than {CORE_LIMIT}")
    rows = [(name, n, "") for name, n in sizes.items()]
    rows.append((f"the folder, {len(sizes)} files", sum(sizes.values()), ""))
    rows += [(f"a device drawing the {d}x pictures", shared + pictures, f"at most {DEVICE_LIMIT}")
             for d, pictures in sorted(densities.items())]
    rows.append((f"the core, {Path(core).name}", core_size, f"at most {CORE_LIMIT}"))
    width = max(len(name) for name, _, _ in rows)
    for name, n, limit in rows:
        print(f"{name:<{width}}  {n:>9}  {limit}".rstrip())
    return failures


def entry_faults(archive, stamp=None):
    """Every entry a plain file that unpacks readable by all and writable by its owner alone,
    made on Unix so that unzip applies that mode; with stamp, all of that one time."""
    faults = []
    with zipfile.ZipFile(archive) as z:
        for info in z.infolist():
            mode = info.external_attr >> 16
            if info.create_system != 3 or not stat.S_ISREG(mode) or stat.S_IMODE(mode) != 0o644:
                faults.append(f"{info.filename}: mode {mode:o} from system {info.create_system},"
                              " not a Unix file of mode 644")
            if stamp is not None and info.date_time != stamp:
                faults.append(f"{info.filename}: time {info.date_time}, not {stamp}")
    return faults


def zip_check(site, archive, build):
    failures = []
    with zipfile.ZipFile(archive) as z:
        names = sorted(n.split("/", 1)[1] for n in z.namelist())
        if names != files_of(site):
            failures.append(f"the archive holds {names}, the folder {files_of(site)}")
        for info in z.infolist():
            if z.read(info) != (Path(site) / info.filename.split("/", 1)[1]).read_bytes():
                failures.append(f"{info.filename} differs from the folder's")
    failures += entry_faults(archive)
    digests = []
    with tempfile.TemporaryDirectory(prefix="druv-web-zip-") as scratch:
        for attempt, epoch in enumerate(["1700000000", "1700000000"]):
            out = Path(scratch) / f"site{attempt}"
            target = Path(scratch) / f"druv-web{attempt}.zip"
            subprocess.run(build + ["--out", str(out), "--zip", str(target)], check=True,
                           env=dict(os.environ, SOURCE_DATE_EPOCH=epoch))
            digests.append(hashlib.sha256(target.read_bytes()).hexdigest())
            failures += entry_faults(target, time.gmtime(int(epoch))[:6])
            # Made in another folder at another time, the site itself is the same too.
            match, mismatch, errors = filecmp.cmpfiles(site, out, files_of(site), shallow=False)
            if mismatch or errors:
                failures.append(f"a second build differs in {mismatch + errors}")
    if digests[0] != digests[1]:
        failures.append("two builds of the same sources made different archives")
    return failures


def main():
    command = sys.argv[1]
    if command == "weight":
        failures = weight(*sys.argv[2:4])
    elif command == "zip":
        split = sys.argv.index("--")
        failures = zip_check(sys.argv[2], sys.argv[3], sys.argv[split + 1:])
    else:
        sys.exit(f"no command {command}")
    for failure in failures:
        print("FAIL:", failure)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
