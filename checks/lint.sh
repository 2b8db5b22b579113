#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs one maintainer's check over every file of its kind that git tracks in this tree, so that
# a file added later is checked without a change here.
#   lint.sh clang-format|shellcheck|eslint|pyflakes TOOL
set -euo pipefail

check=$1 tool=$2
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# tracked PATTERN...: the tracked files that match, one a line; none is a fault of the test.
tracked() {
    local files
    files=$(git ls-files -- "$@")
    [ -n "$files" ] || { echo "FAIL: git tracks no file matching $*" >&2; exit 1; }
    printf '%s\n' "$files"
}

# Every shell script: those named so, and the programs whose first line starts a shell.
shell_scripts() {
    local f
    git ls-files | while IFS= read -r f; do
        case "$f" in
        *.sh) printf '%s\n' "$f" ;;
        *) [ -f "$f" ] && head -n1 "$f" | grep -Eq '^#!.*[/ ](ba|da)?sh( |$)' && printf '%s\n' "$f" || true ;;
        esac
    done
}

files=()
case "$check" in
clang-format) mapfile -t files < <(tracked '*.cpp' '*.h') ;;
shellcheck) mapfile -t files < <(shell_scripts) ;;
eslint) mapfile -t files < <(tracked '*.js' '*.mjs') ;;
pyflakes) mapfile -t files < <(tracked '*.py') ;;
*)
    echo "usage: $0 clang-format|shellcheck|eslint|pyflakes TOOL" >&2
    exit 2
    ;;
esac
[ ${#files[@]} -gt 0 ] || { echo "FAIL: no file for $check" >&2; exit 1; }

case "$check" in
clang-format) "$tool" --dry-run -Werror "${files[@]}" ;;
shellcheck) "$tool" "${files[@]}" ;;
# Debian's eslint lives among Debian's Node modules, which a Node from elsewhere does not search.
eslint) NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH} "$tool" --max-warnings 0 "${files[@]}" ;;
pyflakes) "$tool" "${files[@]}" ;;
esac
echo "ok: $check finds nothing in ${#files[@]} files"
