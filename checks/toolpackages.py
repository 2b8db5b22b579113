# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Finds every program that the tests and the build call and wants the Debian package that
holds it brought by a package list: build.sh's, or the system tests' Depends in
debian/tests/control.

    toolpackages.py build-sh BUILD_SH CTEST BUILD
        every program of every test of BUILD, the scripts they run, the CMake files' find_program
        and BUILD's build.ninja files: brought by ./build.sh test on a bare machine
    toolpackages.py autopkgtest TESTS_CONTROL DEBIAN_CONTROL CTEST BUILD
        every program of BUILD's tests labelled system and the scripts they run: brought by the
        system tests' Depends, @builddeps@ read from DEBIAN_CONTROL

A program is found where it is called by name: a command of a shell script (read by shfmt, and
seen through timeout, env, exec and their like), a literal first word of a Python subprocess
call, a find_program name, an absolute path in a test's command or a build rule. Its package is
the one dpkg -S names for the file PATH leads to on this machine; Essential packages and those
of priority required count as brought everywhere. No list of the programs is kept here: a script that calls one more is read
as it is.
"""

import ast
import json
import os
import re
import shutil
import subprocess
import sys
from pathlib import Path

import buildsh_test
from buildsh_test import fail

TOP = Path(__file__).resolve().parent.parent
# Where Debian's packages put programs; /usr/local holds none of theirs.
SYSTEM_PATH = "/usr/sbin:/usr/bin:/sbin:/bin"

# Commands that run the command after their own options: how many words of their own follow
# the options (timeout's duration).
WRAPPERS = {"timeout": 1, "env": 0, "exec": 0, "command": 0, "nice": 0, "nohup": 0, "setsid": 0,
            "stdbuf": 0, "xargs": 0, "setpriv": 0, "dbus-run-session": 0, "sudo": 0}
# Options of those that take a value as the next word.
VALUED = {"-u", "-k", "-s", "-n", "-I", "-P", "-d", "--unset", "--signal", "--kill-after",
          "--reuid", "--regid", "--groups", "--config-file"}
PYTHON_CALLS = {"run", "Popen", "check_output", "check_call", "call"}


def tracked():
    out = subprocess.run(["git", "-C", str(TOP), "ls-files"], capture_output=True, text=True,
                         check=True).stdout
    return [TOP / name for name in out.splitlines()]


def is_shell(path):
    if path.suffix == ".sh":
        return True
    try:
        first = path.read_text(errors="replace").split("\n", 1)[0]
    except (OSError, IsADirectoryError):
        return False
    return bool(re.match(r"^#!.*[/ ](ba|da)?sh( |$)", first))


def word_text(word):
    """A shell word's text when it is literal throughout, else None."""
    text = ""
    for part in word.get("Parts", []):
        kind = part.get("Type")
        if kind in ("Lit", "SglQuoted"):
            text += part.get("Value", "")
        elif kind == "DblQuoted":
            inner = word_text(part)
            if inner is None:
                return None
            text += inner
        else:
            return None
    return text


def trailing_text(word):
    """The literal end of a word such as "$(dirname "$0")/session.sh", or None."""
    parts = word.get("Parts", [])
    if not parts:
        return None
    last = parts[-1]
    if last.get("Type") == "DblQuoted":
        return trailing_text(last)
    return last.get("Value") if last.get("Type") in ("Lit", "SglQuoted") else None


def command_of(words):
    """The program a call runs, seen through the wrappers; None where it is not literal."""
    while words:
        name = words[0]
        if name is None or name not in WRAPPERS or (name == "command" and words[1:2] in (["-v"], ["-V"])):
            return name
        own = WRAPPERS[name]
        rest = words[1:]
        while rest and rest[0] is not None and (rest[0].startswith("-") or "=" in rest[0]):
            option = rest.pop(0)
            if option in VALUED and rest:
                rest.pop(0)
        words = rest[own:]
        if not words:
            return name
    return None


class Calls:
    """What the scripts read so far call: program names by where, and the functions they
    define, which are no programs."""

    def __init__(self):
        self.names = {}
        self.functions = set()
        self.read = set()

    def add(self, name, where):
        self.names.setdefault(name, where)

    def read_shell(self, path):
        if path in self.read:
            return
        self.read.add(path)
        done = subprocess.run(["shfmt", "--to-json"], input=path.read_text(), capture_output=True,
                              text=True)
        if done.returncode != 0:
            fail(f"shfmt cannot read {path}: {done.stderr.strip()}")
        sourced = []

        def walk(node):
            if isinstance(node, dict):
                if node.get("Type") == "FuncDecl":
                    self.functions.add(node["Name"]["Value"])
                if node.get("Type") == "CallExpr" and node.get("Args"):
                    words = [word_text(a) for a in node["Args"]]
                    if words[0] in (".", "source") and len(node["Args"]) > 1:
                        end = trailing_text(node["Args"][1])
                        if end:
                            sourced.append(path.parent / Path(end).name)
                    name = command_of(words)
                    if name:
                        self.add(name, f"{path.relative_to(TOP)}:{node['Pos']['Line']}")
                    for word in words[1:]:
                        self.read_script_named(word, path.parent)
                for value in node.values():
                    walk(value)
            elif isinstance(node, list):
                for value in node:
                    walk(value)

        walk(json.loads(done.stdout))
        for other in sourced:
            if other.is_file():
                self.read_shell(other)

    def read_python(self, path):
        if path in self.read:
            return
        self.read.add(path)
        tree = ast.parse(path.read_text(), str(path))
        lists = {}
        for node in ast.walk(tree):
            if isinstance(node, ast.Assign) and len(node.targets) == 1 and \
                    isinstance(node.targets[0], ast.Name):
                lists[node.targets[0].id] = node.value

        def first_word(expression, depth=0):
            if depth > 3:
                return None
            if isinstance(expression, (ast.List, ast.Tuple)) and expression.elts:
                first = expression.elts[0]
                if isinstance(first, ast.Constant) and isinstance(first.value, str):
                    return first.value
                return None
            if isinstance(expression, ast.BinOp):
                return first_word(expression.left, depth + 1)
            if isinstance(expression, ast.Name) and expression.id in lists:
                return first_word(lists[expression.id], depth + 1)
            return None

        for node in ast.walk(tree):
            if isinstance(node, ast.Call) and node.args:
                called = node.func.attr if isinstance(node.func, ast.Attribute) else \
                    getattr(node.func, "id", None)
                if called in PYTHON_CALLS:
                    name = first_word(node.args[0])
                    if name:
                        self.add(name, f"{path.relative_to(TOP)}:{node.lineno}")
            if isinstance(node, (ast.Import, ast.ImportFrom)):
                modules = [a.name for a in node.names] if isinstance(node, ast.Import) else \
                    [node.module or ""]
                for module in modules:
                    for folder in (path.parent, TOP / "tests"):
                        if (folder / f"{module}.py").is_file():
                            self.read_python(folder / f"{module}.py")

    def read_script_named(self, word, folder=None):
        """Reads the script a word names, when it is one of the tracked tree's."""
        if not word or not re.fullmatch(r"[\w./+-]+", word) or "/" not in word and folder is None:
            return
        path = Path(word) if os.path.isabs(word) else (folder or TOP) / word
        try:
            path = path.resolve()
            path.relative_to(TOP)
            if not path.is_file():
                return
        except (ValueError, OSError):
            return
        # What build.sh calls comes before any list it installs: apt, dpkg and sudo.
        if path == TOP / "build.sh":
            return
        if path.suffix == ".py":
            self.read_python(path)
        elif is_shell(path):
            self.read_shell(path)


def cmake_programs(calls):
    """find_program's names in every tracked CMake file, those of a foreach(VAR IN ITEMS ...)
    for a ${VAR}."""
    for path in tracked():
        if path.name != "CMakeLists.txt" and path.suffix != ".cmake":
            continue
        text = re.sub(r"#[^\n]*", "", path.read_text())
        items = {}
        for found in re.finditer(r"foreach\(\s*(\w+)\s+IN\s+ITEMS\s+([^)]*)\)", text):
            items[found.group(1)] = found.group(2).split()
        for found in re.finditer(r"find_program\(\s*\S+\s+([^)]*)\)", text):
            words = found.group(1).split()
            names = []
            for word in words[1:] if words[0] == "NAMES" else words:
                if re.fullmatch(r"[A-Z_]+", word):
                    break
                names.append(word)
            line = text[:found.start()].count("\n") + 1
            for name in names:
                variable = re.fullmatch(r"\$\{(\w+)\}", name)
                for each in items.get(variable.group(1), []) if variable else [name]:
                    if "$" not in each:
                        calls.add(each, f"{path.relative_to(TOP)}:{line}")


def test_programs(calls, ctest, build, label=None):
    """The programs and scripts of the tests of build (of label, if given)."""
    out = subprocess.run([ctest, "--test-dir", build, "--show-only=json-v1"]
                         + (["--label-regex", f"^{label}$"] if label else []),
                         capture_output=True, text=True, check=True).stdout
    tests = json.loads(out)["tests"]
    if not tests:
        fail(f"{build} has no tests{' labelled ' + label if label else ''}")
    for test in tests:
        for word in test.get("command", []):
            if (word.startswith("/usr/") or word.startswith("/bin/")) and os.path.isfile(word) \
                    and os.access(word, os.X_OK):
                calls.add(word, f"the command of {test['name']}")
            calls.read_script_named(word)
    return len(tests)


def build_programs(calls, build):
    """The programs of build's rules, by their absolute paths."""
    for ninja in Path(build).rglob("build.ninja"):
        for found in re.finditer(r"(?<![\w/.-])(/usr/(?:s?bin|lib/[\w.-]+/bin)/[\w.+-]+)",
                                 ninja.read_text(errors="replace")):
            calls.add(found.group(1), f"a rule of {ninja}")


def packages_of(calls):
    """The Debian package of every program called, by program; fails for a name that PATH does
    not lead to."""
    builtins = set(subprocess.run(["bash", "-c", "compgen -b -k"], capture_output=True,
                                  text=True, check=True).stdout.split())
    files, unknown = {}, []
    for name, where in sorted(calls.names.items()):
        if name in builtins or name in calls.functions:
            continue
        path = name if os.path.isabs(name) else shutil.which(name, path=SYSTEM_PATH)
        if not path or not os.path.isfile(path):
            unknown.append(f"{name} ({where})")
            continue
        files[f"{name}, called at {where}"] = path
    if unknown:
        fail("called, but found nowhere on this machine's PATH: " + ", ".join(unknown))
    return owners(files)


def owners(files):
    """The package that holds each file by dpkg -S: of its path, the file a link leads to, or
    either under the other name that merged /usr gives it (/bin and /usr/bin)."""
    def names(path):
        found = []
        for each in (path, os.path.realpath(path)):
            merged = re.match(r"^/usr(/(?:s?bin|lib\w*)/.*)$", each)
            found += [each, merged.group(1)] if merged else [each, "/usr" + each]
        return found

    candidates = {why: names(path) for why, path in files.items()}
    every = sorted({name for names in candidates.values() for name in names})
    out = subprocess.run(["dpkg", "-S"] + every, capture_output=True, text=True).stdout
    holder = {}
    for line in out.splitlines():
        packages, _, path = line.partition(": ")
        if path and not line.startswith("diversion"):
            holder[path] = packages.split(",")[0].split(":")[0].strip()
    result = {}
    for why, names in candidates.items():
        package = next((holder[name] for name in names if name in holder), None)
        if not package:
            fail(f"no Debian package holds {files[why]} ({why})")
        result[why] = package
    return result


def on_every_system():
    """The installed packages that every Debian system has, a bare chroot's too: the Essential
    ones and those of priority required."""
    out = subprocess.run(["dpkg-query", "-W", "-f", "${Package} ${Essential} ${Priority}\\n"],
                         capture_output=True, text=True, check=True).stdout
    return {line.split()[0] for line in out.splitlines()
            if line.split()[1:2] == ["yes"] or line.endswith(" required")}


def judge(needed, brought_by, what):
    left = buildsh_test.unbrought(brought_by, set(needed.values()) - on_every_system())
    missing = sorted(f"{package} (for {why})" for why, package in needed.items() if package in left)
    if missing:
        fail(f"{what} does not bring " + "; ".join(missing))
    print(f"ok: {what} brings the {len(set(needed.values()))} packages of {len(needed)} programs")


def check_build_sh(build_sh, ctest, build):
    calls = Calls()
    count = test_programs(calls, ctest, build)
    cmake_programs(calls)
    build_programs(calls, build)
    needed = packages_of(calls)
    asked = buildsh_test.apt_installs(build_sh, "test")
    judge(needed, asked, f"build.sh test (for {count} tests and the build)")


def depends(text, field):
    """The first package of each alternative of a control field, without versions,
    architectures or profiles."""
    found = re.search(rf"^{field}:(.*(?:\n[ \t].*)*)", text, re.MULTILINE)
    if not found:
        return []
    value = re.sub(r"^#.*$", "", found.group(1), flags=re.MULTILINE)
    names = []
    for item in value.split(","):
        first = re.sub(r"\(.*?\)|\[.*?\]|<.*?>", "", item.split("|")[0]).strip()
        if first:
            names.append(first)
    return names


def check_autopkgtest(tests_control, debian_control, ctest, build):
    calls = Calls()
    count = test_programs(calls, ctest, build, "system")
    calls.read_shell(Path(tests_control).resolve().parent / "system")
    needed = packages_of(calls)
    stanzas = Path(debian_control).read_text().split("\n\n")
    own = {}
    for stanza in stanzas[1:]:
        name = re.search(r"^Package:\s*(\S+)", stanza, re.MULTILINE)
        if name:
            own[name.group(1)] = [d for d in depends(stanza, "Depends") if "$" not in d]
    system = next((s for s in Path(tests_control).read_text().split("\n\n")
                   if re.search(r"^Tests:.*\bsystem\b", s, re.MULTILINE)), None)
    if system is None:
        fail(f"{tests_control} has no stanza for the system tests")
    brought = {"build-essential"}
    for name in depends(system, "Depends"):
        if name == "@builddeps@":
            for field in ("Build-Depends", "Build-Depends-Arch", "Build-Depends-Indep"):
                brought |= set(depends(stanzas[0], field))
        elif name in own:
            brought |= set(own[name])
        else:
            brought.add(name)
    judge(needed, brought, f"the system tests' Depends in {tests_control} (for {count} tests)")


def main():
    if sys.argv[1:2] == ["build-sh"]:
        check_build_sh(*sys.argv[2:5])
    elif sys.argv[1:2] == ["autopkgtest"]:
        check_autopkgtest(*sys.argv[2:6])
    else:
        fail("usage: toolpackages.py build-sh BUILD_SH CTEST BUILD | "
             "autopkgtest TESTS_CONTROL DEBIAN_CONTROL CTEST BUILD")


if __name__ == "__main__":
    main()
