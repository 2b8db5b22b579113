#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs the real game under limits on its address space (ulimit -v), under an Xvfb of its own,
# or with its allocations refused once it plays.
#   limits.sh CASE GAME PICTURE REFUSENEW
# CASE: plays-at-KIB (plays a pair under that limit) | refuses-at-KIB (one line, status 1, no hang)
#       | refused-while-playing (REFUSENEW preloaded and armed once the board is up: one line,
#       status 1)
set -eEuo pipefail

case_name=$1 game=$2 picture=$3 refusenew=$4
kib=${case_name##*-at-}

# shellcheck source=session.sh
. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
# shellcheck source=boarddata.sh
. "$(dirname "${BASH_SOURCE[0]}")/boarddata.sh"
open_session game_pid xvfb_pid

# The case's name leads the line: the five cases run the same script.
fail() {
    echo "FAIL: $case_name: $*" >&2
    exit 1
}
require_session_bus || exit 1
start_xvfb "$work" 1280x1024x24 || fail "Xvfb did not start"

# The limit binds the game alone, not the tools that judge it.
run_limited() { (ulimit -v "$kib" && exec "$game"); }

# The root-mean-square difference (0..1) between the inside of a cell on screen and the same
# part of the picture; the frames that neighbouring cells overlap are left out.
cell_difference() {
    local left top width height
    read -r left top width height < <(board_rect "$1")
    local inside="$((width - 8))x$((height - 8))+$((left + 4))+$((top + 4))"
    convert "$work/shot.png" -alpha off -crop "$inside" +repage "$work/cell.png"
    convert "$picture" -alpha off -crop "$inside" +repage "$work/ref.png"
    compare -metric RMSE "$work/cell.png" "$work/ref.png" null: 2>&1 | sed 's/.*(\(.*\)).*/\1/' || true
}

# Waits until every cell named shows the picture (holes) or a button (anything else).
wait_for_cells() {
    local want=$1 deadline=$((SECONDS + 60)) cell difference wrong
    shift
    while :; do
        shoot_window "$window"
        wrong=
        for cell in "$@"; do
            difference=$(cell_difference "$cell")
            if [ "$want" = holes ]; then
                awk -v d="$difference" 'BEGIN { exit !(d < 0.03) }' || wrong+=" $cell shows no hole ($difference)"
            else
                awk -v d="$difference" 'BEGIN { exit !(d > 0.08) }' || wrong+=" $cell shows no button ($difference)"
            fi
        done
        [ -z "$wrong" ] && return 0
        [ "$SECONDS" -lt "$deadline" ] || fail "$wrong"
        sleep 0.05
    done
}

click_cell() {
    local left top width height
    read -r left top width height < <(board_rect "$1")
    xdotool mousemove $((origin_x + left + width / 2)) $((origin_y + top + height / 2)) mousedown 1 mouseup 1
}

case $case_name in
plays-at-*)
    mkdir -p "$work/home"
    HOME="$work/home" run_limited >"$work/game.log" 2>&1 &
    game_pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^D\.R\.U\.V\. By:Sorvan$' | head -n1) ||
        fail "no game window appeared: $(cat "$work/game.log")"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    origin_x=$X origin_y=$Y
    # A name and its symbol, and a cell that stays: all buttons while the board comes up.
    wait_for_cells buttons Argon ar He
    click_cell Argon
    click_cell ar
    wait_for_cells holes Argon ar
    wait_for_cells buttons He
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat "$work/game.log")"
    ;;
refused-while-playing)
    # An abort, which is what it must not do, leaves no core file behind.
    (ulimit -c 0 && HOME="$work" LD_PRELOAD="$refusenew" exec "$game") >"$work/out" 2>"$work/err" &
    game_pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^D\.R\.U\.V\. By:Sorvan$' | head -n1) ||
        fail "no game window appeared: $(head -c 500 "$work/err" | tr '\n' ' ')"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    origin_x=$X origin_y=$Y
    wait_for_cells buttons Argon
    kill -USR2 "$game_pid"
    # Every event the window system hands Qt is allocated; one is sure to come.
    click_cell Argon
    deadline=$((SECONDS + 60))
    while kill -0 "$game_pid" 2>/dev/null; do
        [ "$SECONDS" -lt "$deadline" ] || fail "still running 60 s after its allocations were refused: $(head -c 500 "$work/err" | tr '\n' ' ')"
        sleep 0.05
    done
    status=0
    wait "$game_pid" || status=$?
    game_pid=
    [ "$status" -eq 1 ] || fail "status $status, not 1: $(head -c 500 "$work/err" | tr '\n' ' ')"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$(wc -l <"$work/err") lines on stderr, not 1: $(head -c 500 "$work/err" | tr '\n' ' ')"
    grep -q 'out of memory' "$work/err" || fail "no word of memory: $(head -c 500 "$work/err" | tr '\n' ' ')"
    ;;
refuses-at-*)
    status=0
    HOME="$work" timeout 120 bash -c "ulimit -v $kib && exec \"\$0\"" "$game" \
        >"$work/out" 2>"$work/err" || status=$?
    [ "$status" -ne 124 ] || fail "still running after 120 s: $(head -c 500 "$work/err")"
    [ "$status" -eq 1 ] || fail "status $status, not 1: $(head -c 500 "$work/err")"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$(wc -l <"$work/err") lines on stderr, not 1: $(cat "$work/err")"
    grep -q 'out of memory' "$work/err" || fail "no word of memory: $(cat "$work/err")"
    ;;
*)
    fail "unknown case"
    ;;
esac
echo "ok: $case_name"
