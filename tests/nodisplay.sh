#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the game where no window can be had and checks that it says so briefly and ends with
# status 1, not with an abort and a core file.
#   nodisplay.sh GAME
set -euo pipefail

game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

check() {
    local title=$1
    shift
    mkdir -p "$work/$title" "$work/runtime"
    chmod 700 "$work/runtime"
    local status=0
    (cd "$work/$title" && ulimit -c unlimited &&
        exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" \
            HOME="$work/$title" "$@" "$game") >"$work/$title.out" 2>"$work/$title.err" || status=$?
    local lines
    lines=$(wc -l <"$work/$title.err")
    local problems=()
    [ "$status" -eq 1 ] || problems+=("status $status, not 1")
    [ "$lines" -ge 1 ] && [ "$lines" -le 3 ] || problems+=("$lines lines on stderr, not 1 to 3")
    grep -q 'QT_QPA_PLATFORM' "$work/$title.err" || problems+=("no word of QT_QPA_PLATFORM")
    [ -z "$(find "$work/$title" -name 'core*')" ] || problems+=("a core file was written")
    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok: $title"
    else
        echo "FAIL: $title: ${problems[*]}"
        sed 's/^/    /' "$work/$title.err"
        failures=$((failures + 1))
    fi
}

check no-display-at-all
check display-that-does-not-answer DISPLAY=:987
check platform-that-does-not-exist QT_QPA_PLATFORM=nosuchplatform
check x11-without-a-display QT_QPA_PLATFORM=xcb

[ "$failures" -eq 0 ]
