#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs one of the game's tests on a game that is killed as soon as its window shows, as a crash
# would: the test must fail, and end every process it started (display server, bus, helpers)
# before it does. Every process of the test carries a mark in its environment, which is how
# those left behind are found.
#   leftovers.sh GAME COMMAND...   (COMMAND's words "@GAME@" stand for the game that dies)
set -euo pipefail

game=$1
shift
work=$(mktemp -d)
mark="DRUV_LEFTOVER_MARK=$$-$(od -An -N8 -tx1 /dev/urandom | tr -d ' \n')"
test_pid=

# The processes that carry the mark, one "pid: command line" a line.
marked() {
    local p
    for p in /proc/[0-9]*; do
        { tr '\0' '\n' <"$p/environ"; } 2>/dev/null | grep -qxF "$mark" &&
            echo "${p#/proc/}: $({ tr '\0' ' ' <"$p/cmdline"; } 2>/dev/null)"
    done
    return 0
}
end_marked() {
    local pid
    marked | while IFS=: read -r pid _; do kill -KILL "$pid" 2>/dev/null || true; done
}
trap 'end_marked; [ -n "$test_pid" ] && wait "$test_pid" 2>/dev/null; rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    echo "--- the test's output (end)" >&2
    tail -n 20 "$work/test.log" >&2
    exit 1
}

# The game as the test starts it, which dies once its window is on the test's display.
cat >"$work/druv" <<WRAPPER
#!/bin/sh
"$game" "\$@" &
game=\$!
timeout 120 xdotool search --sync --onlyvisible --name '^D\\.R\\.U\\.V\\.' >/dev/null
kill -KILL \$game
wait \$game
WRAPPER
chmod +x "$work/druv"
command=()
for word in "$@"; do
    [ "$word" = @GAME@ ] && word=$work/druv
    command+=("$word")
done

status=0
env "$mark" "${command[@]}" >"$work/test.log" 2>&1 || status=$?
[ "$status" -ne 0 ] || fail "the test passed though its game was killed"
echo "the test failed, with status $status"

# What a test ended is gone within moments; what it left behind stays.
deadline=$((SECONDS + 30))
while left=$(marked) && [ -n "$left" ] && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.1
done
[ -z "$left" ] || fail "the failed test left these running:"$'\n'"$left"
echo "nothing of it is left running"
