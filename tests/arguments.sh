#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Starts the game with arguments, Qt's own options among them, on an Xvfb of its own where they
# could take effect, and checks that each is refused: one line on stderr that names it and points
# to the manual page, nothing on stdout, status 2, and no window.
#   arguments.sh GAME
set -eEuo pipefail

game=$1
# shellcheck source=session.sh
. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
open_session xvfb_pid
require_session_bus || exit 1
start_xvfb "$work" 1024x768x24 || fail "Xvfb did not start"
mkdir -p "$work/home"
# What -stylesheet would read.
echo 'QPushButton { color: red; }' >"$work/x"

failures=0
# check ARGUMENT...: the game started with these.
check() {
    local status=0
    (cd "$work" && exec timeout 60 env HOME="$work/home" QT_QPA_PLATFORM=xcb "$game" "$@") \
        >"$work/out" 2>"$work/err" || status=$?
    local problems=()
    [ "$status" -eq 2 ] || problems+=("status $status, not 2")
    [ "$(wc -l <"$work/err")" -eq 1 ] || problems+=("$(wc -l <"$work/err") lines on stderr, not 1")
    grep -qF "\"$1\"" "$work/err" || problems+=("stderr does not name \"$1\"")
    grep -qF 'druv(6)' "$work/err" || problems+=("stderr does not point to druv(6)")
    [ ! -s "$work/out" ] || problems+=("it wrote to stdout")
    xdotool search --name 'D\.R\.U\.V\.' >/dev/null 2>&1 && problems+=("a window was shown")
    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok: $*"
    else
        echo "FAIL: $*: ${problems[*]}"
        sed 's/^/    /' "$work/err"
        failures=$((failures + 1))
    fi
}

check --help
check --version
check -qwindowgeometry 100x100
check -qwindowtitle other
check -stylesheet x
check -platform offscreen
check word

[ "$failures" -eq 0 ] || exit 1
