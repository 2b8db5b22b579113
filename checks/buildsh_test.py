# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs a copy of build.sh among stub commands: no network, no root, nothing installed or built.

    buildsh_test.py BUILD_SH fails-when STEP    ./build.sh test must fail when STEP does
    buildsh_test.py BUILD_SH passes             ./build.sh test must pass, having run both test runs
    buildsh_test.py BUILD_SH runs-all-but-chroot-tests CTEST BUILD
                                                none of ./build.sh test's test runs, each
                                                choosing from the configured build in BUILD as
                                                CTEST would, may leave out a test there but
                                                those labelled piuparts or buildd, whose
                                                chroots take minutes to make
    buildsh_test.py BUILD_SH asks-for MODE CACHE
                                                ./build.sh MODE, on a machine with nothing
                                                installed, must ask apt for the packages that own
                                                what the configured build in CACHE uses

STEP is configure-N, build-N or tests-N (the Nth such call, from 1), or apt. The packages
expected are never copied from build.sh: they are the Debian packages that own, by dpkg -S, the
compiler, tools, CMake configurations, headers and libraries the real build found, the Qt
platform plugins the game runs on and the fonts its design names; a package counts as asked
for when apt would bring it with one that was.
"""

import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

# What a stub does: its calls go to the log, and the call that the test names fails.
STUB = r"""#!/bin/sh
kind=$(basename "$0")
case "$kind" in
cmake) case " $* " in *" --build "*) kind=build ;; *) kind=configure ;; esac ;;
ctest) kind=tests ;;
apt-get) case " $* " in *" install "*) kind=apt ;; *) kind=apt-update ;; esac ;;
esac
count=$(($(grep -c "^$kind " "$STUB_LOG" 2>/dev/null || true) + 1))
printf '%s %s\n' "$kind" "$*" >>"$STUB_LOG"
case "$kind" in
sudo) exec "$@" ;;
dpkg-query) exit 1 ;;
esac
[ "$kind-$count" = "$STUB_FAIL" ] || [ "$kind" = "$STUB_FAIL" ] && exit 1
exit 0
"""
STUBS = ("cmake", "ctest", "apt-get", "dpkg-query", "sudo", "fc-cache")


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def run_build_sh(build_sh, mode, failing=""):
    """Runs a copy of build_sh with mode among the stubs; returns its status and the log of the
    stubs' calls as (kind, arguments) pairs."""
    work = Path(tempfile.mkdtemp(prefix="druv-buildsh-"))
    try:
        tree, stubs = work / "tree", work / "stubs"
        tree.mkdir()
        stubs.mkdir()
        shutil.copy(build_sh, tree / "build.sh")
        for name in STUBS:
            (stubs / name).write_text(STUB)
            (stubs / name).chmod(0o755)
        # What the run command starts once the game is built.
        game = tree / "build" / "window" / "druv"
        game.parent.mkdir(parents=True)
        game.write_text('#!/bin/sh\nprintf "game %s\\n" "$*" >>"$STUB_LOG"\n')
        game.chmod(0o755)
        log = work / "log"
        log.touch()
        env = dict(os.environ, PATH=f"{stubs}:{os.environ['PATH']}", STUB_LOG=str(log),
                   STUB_FAIL=failing)
        status = subprocess.run(["bash", str(tree / "build.sh"), mode], env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode
        calls = [tuple(line.split(" ", 1)) for line in log.read_text().splitlines()]
        return status, calls
    finally:
        shutil.rmtree(work)


def check_fails_when(build_sh, step):
    status, calls = run_build_sh(build_sh, "test", step)
    kinds = [kind for kind, _ in calls]
    counted = re.fullmatch(r"([a-z]+)-(\d+)", step)
    kind, n = (counted.group(1), int(counted.group(2))) if counted else (step, 1)
    if kinds.count(kind) < n:
        fail(f"build.sh test made {kinds.count(kind)} {kind} calls, so {step} never came")
    if status == 0:
        fail(f"build.sh test ended with status 0 though {step} failed")
    print(f"ok: build.sh test ends with status {status} when {step} fails")


def check_passes(build_sh):
    status, calls = run_build_sh(build_sh, "test")
    if status != 0:
        fail(f"build.sh test ended with status {status} though every step passed")
    tested = [arguments.split() for kind, arguments in calls if kind == "tests"]
    # Both runs: the plain build and the sanitizer build.
    dirs = [a[a.index("--test-dir") + 1] for a in tested if "--test-dir" in a]
    if len(dirs) != 2 or len(set(dirs)) != 2:
        fail(f"build.sh test ran the tests as {tested}, not once in each of two builds")
    print(f"ok: build.sh test passes when every step does, having tested {' and '.join(dirs)}")


def chosen(ctest, build, arguments):
    """The names of the tests of build that ctest runs when given arguments."""
    out = subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"] + arguments,
                         capture_output=True, text=True, check=True).stdout
    return {test["name"] for test in json.loads(out)["tests"]}


# The labels of the tests that make and fill chroots, which ./build.sh test leaves out.
CHROOT_LABELS = {"piuparts", "buildd"}


def check_runs_all_but_chroot_tests(build_sh, ctest, build):
    status, calls = run_build_sh(build_sh, "test")
    if status != 0:
        fail(f"build.sh test ended with status {status} though every step passed")
    runs = [arguments.split() for kind, arguments in calls if kind == "tests"]
    if not runs:
        fail("build.sh test ran no tests")
    # The sanitizer build's tests are some of this build's, so this build stands in for both.
    every = json.loads(subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"],
                                      capture_output=True, text=True, check=True).stdout)
    wanted = set()
    for test in every["tests"]:
        labels = next((p["value"] for p in test.get("properties", []) if p["name"] == "LABELS"),
                      [])
        if not CHROOT_LABELS & set(labels):
            wanted.add(test["name"])
    for arguments in runs:
        if "--test-dir" in arguments:
            at = arguments.index("--test-dir")
            arguments = arguments[:at] + arguments[at + 2:]
        left = sorted(wanted - chosen(ctest, build, arguments))
        if left:
            fail(f"build.sh test's run ctest {' '.join(arguments)} leaves out {len(left)} tests "
                 f"that no chroot label marks, {', '.join(left[:3])} among them")
    print(f"ok: none of build.sh test's {len(runs)} test runs leaves out any of the {len(wanted)} "
          f"tests of {build} but those that make chroots")


def cache_entries(cache):
    entries = {}
    for line in Path(cache).read_text().splitlines():
        found = re.match(r"^([A-Za-z0-9_]+):[A-Z]+=(.*)$", line)
        if found:
            entries[found.group(1)] = found.group(2)
    return entries


def owners(files):
    """The Debian package that holds each file, by dpkg -S of its own path or, for a link that
    no package holds (the compiler's alternative), of the file it leads to."""
    def search(paths):
        out = subprocess.run(["dpkg", "-S"] + sorted(set(paths)), capture_output=True,
                             text=True).stdout
        found = {}
        for line in out.splitlines():
            packages, _, path = line.partition(": ")
            if path and not line.startswith("diversion"):
                found[path] = packages.split(",")[0].split(":")[0].strip()
        return found

    paths = {why: str(path) for why, path in files.items()}
    found = search(paths.values())
    links = {why: os.path.realpath(path) for why, path in paths.items() if path not in found}
    found.update(search(links.values()) if links else {})
    result = {}
    for why, path in paths.items():
        package = found.get(path) or found.get(links.get(why))
        if not package:
            fail(f"no Debian package holds {path} ({why})")
        result[why] = package
    return result


def used_files(entries):
    """What the configured build and the built game use, each with why."""
    def entry(name):
        if name not in entries or entries[name].endswith("-NOTFOUND"):
            fail(f"the build's cache has no {name}")
        return entries[name]

    qt = Path(entry("Qt6_DIR"))
    platforms = qt.parent.parent / "qt6" / "plugins" / "platforms"
    files = {
        "the C++ compiler": entry("CMAKE_CXX_COMPILER"),
        "cmake": entry("CMAKE_COMMAND"),
        "the build tool": entry("CMAKE_MAKE_PROGRAM"),
        "Debian's hardening flags": entry("DPKG_BUILDFLAGS"),
        "Qt 6's CMake configuration": qt / "Qt6Config.cmake",
        "Qt 6 Widgets' CMake configuration": Path(entry("Qt6Widgets_DIR")) / "Qt6WidgetsConfig.cmake",
        "xcb's header": Path(entry("X11_xcb_INCLUDE_PATH")) / "xcb" / "xcb.h",
        "xcb's library": entry("X11_xcb_LIB"),
        "fontconfig's header": Path(entry("Fontconfig_INCLUDE_DIR")) / "fontconfig" / "fontconfig.h",
        "fontconfig's library": entry("Fontconfig_LIBRARY"),
        # The game runs on X11 and natively on Wayland.
        "Qt's X11 platform": platforms / "libqxcb.so",
        "Qt's Wayland platform": platforms / "libqwayland-generic.so",
    }
    # The faces the board's design names, bold, as this machine's fontconfig resolves them.
    for family in ("Times New Roman", "Euro Sign"):
        face = subprocess.run(["fc-match", "-f", "%{file}", family + ":bold"],
                              capture_output=True, text=True, check=True).stdout
        files[f"the face for {family}"] = face
    return files


def unbrought(packages, wanted):
    """Those of wanted that installing packages does not bring: their Depends and Pre-Depends,
    all the way down, taking the first of each set of alternatives as apt does."""
    seen, todo, left = set(), set(packages), set(wanted)
    while todo and left:
        seen |= todo
        left -= todo
        out = subprocess.run(["apt-cache", "depends", "--important"] + sorted(todo),
                             capture_output=True, text=True).stdout
        todo, alternative = set(), False
        for line in out.splitlines():
            found = re.match(r"^ (\||\s)(Pre)?Depends: (\S+)", line)
            if found:
                name = found.group(3)
                if not alternative and not name.startswith("<"):
                    todo.add(name.split(":")[0])
                alternative = found.group(1) == "|"
            elif not line.startswith(" "):
                alternative = False
        todo -= seen
    return left


def apt_installs(build_sh, mode):
    """The packages build.sh MODE asks apt to install on a machine with nothing installed."""
    status, calls = run_build_sh(build_sh, mode)
    if status != 0:
        fail(f"build.sh {mode} ended with status {status} among the stubs")
    asked = set()
    for kind, arguments in calls:
        if kind == "apt":
            words = arguments.split()
            asked |= {w for w in words[words.index("install") + 1:] if not w.startswith("-")}
    return asked


def check_asks_for(build_sh, mode, cache):
    needed = owners(used_files(cache_entries(cache)))
    asked = apt_installs(build_sh, mode)
    if not asked:
        fail(f"build.sh {mode} asked apt for nothing on a machine with nothing installed")
    left = unbrought(asked, needed.values())
    missing = sorted(f"{package} ({why})" for why, package in needed.items() if package in left)
    if missing:
        fail(f"build.sh {mode} does not bring " + ", ".join(missing))
    print(f"ok: build.sh {mode} brings all of " + ", ".join(sorted(set(needed.values()))))


def main():
    build_sh, what = sys.argv[1], sys.argv[2]
    if what == "fails-when":
        check_fails_when(build_sh, sys.argv[3])
    elif what == "passes":
        check_passes(build_sh)
    elif what == "runs-all-but-chroot-tests":
        check_runs_all_but_chroot_tests(build_sh, sys.argv[3], sys.argv[4])
    elif what == "asks-for":
        check_asks_for(build_sh, sys.argv[3], sys.argv[4])
    else:
        fail("usage: buildsh_test.py BUILD_SH fails-when STEP | passes | "
             "runs-all-but-chroot-tests CTEST BUILD | asks-for MODE CACHE")


if __name__ == "__main__":
    main()
