#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

# Drives the real game under an Xvfb of its own, as a user would, and judges the screen.
#   e2e.sh CASE GAME WMCLOSE BOARDCELLS PICTURE [PICTURE@2x]
# CASE: mouse | keyboard | mouse-200 | whole-game | whole-game-without-a-bus | close-during-about
set -euo pipefail

case_name=$1 game=$2 wmclose=$3 cells=$4 picture=$5 picture2x=${6:-}
work=$(mktemp -d)
game_pid=
xvfb_pid=

cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -f "$work/shot.png" ] && cp "$work/shot.png" "${TMPDIR:-/tmp}/druv-e2e-$case_name.png" &&
        echo "last screenshot: ${TMPDIR:-/tmp}/druv-e2e-$case_name.png" >&2
    exit 1
}

. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
# As under a kiosk's startx or ssh -X, which have no session bus; every other case has one.
if [ "$case_name" = whole-game-without-a-bus ]; then
    unset DBUS_SESSION_BUS_ADDRESS
else
    require_session_bus || exit 1
fi
start_display() { start_xvfb "$work" 2400x1400x24 || fail "Xvfb did not start"; }

scale=1
ref_size=

# The picture the board lies over, at the density the game runs at.
use_picture() {
    local width
    width=$(identify -format %w "$1")
    # Decoded once; only the rows of the board are ever compared.
    convert "$1" -crop "${width}x$((9 * 32 * scale))+0+0" +repage "$work/ref.miff"
    ref_size=${width}x$((9 * 32 * scale))
}

# The game runs with a home, XDG folders and working folder of its own, all empty.
start_game() {
    mkdir -p "$work/home" "$work/cwd" "$work/xdg/config" "$work/xdg/data" "$work/xdg/cache" \
        "$work/xdg/state" "$work/xdg/runtime"
    chmod 700 "$work/xdg/runtime"
    (cd "$work/cwd" && exec env HOME="$work/home" XDG_CONFIG_HOME="$work/xdg/config" \
        XDG_DATA_HOME="$work/xdg/data" XDG_CACHE_HOME="$work/xdg/cache" \
        XDG_STATE_HOME="$work/xdg/state" XDG_RUNTIME_DIR="$work/xdg/runtime" \
        "$@" "$game") >"$work/game.log" 2>&1 &
    game_pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^D\.R\.U\.V\. By:Sorvan$' | head -n1) ||
        fail "no game window appeared: $(cat "$work/game.log")"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    origin_x=$X origin_y=$Y
    xdotool windowfocus --sync "$window"
    wait_for_board "$(board b)" "the board did not come up whole"
}

# Clicks the board cells given as row column pairs, in order, in one go: the server queues the
# clicks and the game takes them one after the other, as it would a quick player's.
click_cells() {
    local moves=()
    while [ $# -ge 2 ]; do
        moves+=(mousemove $((origin_x + scale * (80 * $2 + 40))) $((origin_y + scale * (32 * $1 + 16)))
            mousedown 1 mouseup 1)
        shift 2
    done
    xdotool "${moves[@]}"
}

# The window's own pixels: on a server with no window manager nothing lies over it.
shoot() { import -window "$window" "$work/shot.png"; }

# Nine lines of eight figures: for each cell, the root-mean-square difference (0..1) between
# its inside on screen and the same part of the picture. The frames of the neighbours are left
# out, and so is what lies past the picture's right edge (column 7 runs beyond it).
cell_differences() {
    convert "$work/shot.png" -alpha off "$work/ref.miff" -compose difference -composite \
        -crop "$ref_size+0+0" +repage -evaluate pow 2 \
        -crop "$((80 * scale))x$((32 * scale))" +repage -shave "$((4 * scale))x$((4 * scale))" \
        -format '%[mean] %[fx:QuantumRange]\n' info: |
        awk '{ printf "%s%.4f", NR % 8 == 1 ? "" : " ", sqrt($1 / $2) } NR % 8 == 0 { print "" }'
}

# What the board should show, 72 letters in grid order: h a hole that shows the picture, b a
# button. All FILL, except for the cells given as row column letter.
board() {
    local fill=$1 cells
    shift
    cells=$(printf "$fill%.0s" $(seq 72))
    while [ $# -ge 3 ]; do
        local at=$((8 * $1 + $2))
        cells=${cells:0:at}$3${cells:at+1}
        shift 3
    done
    echo "$cells"
}

# Prints the cells that do not look as expected; fails when there are any.
misfits() {
    awk -v want="$1" '
        {
            for (c = 1; c <= NF; ++c) {
                kind = substr(want, 8 * (NR - 1) + c, 1)
                if (kind == "h" && $c >= 0.03)
                    out = out sprintf("; cell %d,%d shows no picture (difference %s)", NR - 1, c - 1, $c)
                if (kind == "b" && $c <= 0.08)
                    out = out sprintf("; cell %d,%d shows the picture, not a button (difference %s)", NR - 1, c - 1, $c)
            }
        }
        END {
            if (NR != 9)
                out = out sprintf("; %d rows of cells, not 9", NR)
            if (out != "") { print substr(out, 3); exit 1 }
        }'
}

# Waits until the board shows what is expected, and fails with what it showed last when that
# does not come within the time limit.
wait_for_board() {
    local expected=$1 what=$2 deadline=$((SECONDS + 15)) wrong
    while :; do
        shoot
        wrong=$(cell_differences | misfits "$expected") && return 0
        [ "$SECONDS" -lt "$deadline" ] || fail "$what: $wrong"
        # Only so as not to crowd out the game on a busy machine; the limit above is what counts.
        sleep 0.02
    done
}

expect_exit_zero() {
    local status=0
    for _ in $(seq 100); do
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.05
    done
    kill -0 "$game_pid" 2>/dev/null && fail "the game is still running after its window was closed"
    wait "$game_pid" || status=$?
    game_pid=
    [ "$status" -eq 0 ] || fail "the game ended with status $status: $(cat "$work/game.log")"
}

start_display

case $case_name in
mouse | mouse-200)
    env=()
    if [ "$case_name" = mouse-200 ]; then
        scale=2 env=(QT_SCALE_FACTOR=2)
        use_picture "$picture2x"
    else
        use_picture "$picture"
    fi
    start_game "${env[@]}"
    # Argon, then ar: the two cells become holes, and every other button stays where it was.
    click_cells 0 4 2 6
    wait_for_board "$(board b 0 4 h 2 6 h)" "Argon and ar did not give way to the picture alone"
    # A miss changes nothing: Helyum, then H, leave both in place, which the match that follows
    # (He, still of Helyum's pair) shows once the game has taken all three clicks.
    click_cells 5 2 2 0 0 0
    wait_for_board "$(board b 0 4 h 2 6 h 5 2 h 0 0 h)" \
        "after Helyum, H and He, only Helyum and He were to give way"
    ;;
keyboard)
    use_picture "$picture"
    start_game
    # Focus starts on Ti; Titan is seven Tabs further on.
    xdotool key Tab Tab Tab Tab Tab Tab Tab space
    xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab Return
    wait_for_board "$(board b 8 4 h 7 5 h)" "Ti and Titan did not give way to the picture alone"
    ;;
whole-game | whole-game-without-a-bus)
    use_picture "$picture"
    start_game
    # Every pair, name first: the cells come from the board's own layout.
    clicks=()
    while read -r nr nc sr sc; do
        clicks+=("$nr" "$nc" "$sr" "$sc")
    done < <("$cells")
    [ ${#clicks[@]} -eq 144 ] || fail "the board's layout gave ${#clicks[@]} figures, not 144"
    click_cells "${clicks[@]}"
    wait_for_board "$(board h)" "the whole picture did not show"
    "$wmclose" "$window"
    expect_exit_zero
    # Nothing it started outlives it: whatever it started carries its home in its environment.
    running=$(for p in /proc/[0-9]*; do
        tr '\0' '\n' <"$p/environ" 2>/dev/null | grep -qxF "HOME=$work/home" &&
            echo "${p#/proc/}: $(tr '\0' ' ' <"$p/cmdline")" && kill "${p#/proc/}"
    done) || true
    [ -z "$running" ] || fail "the game left processes running: $running"
    left=$({ find "$work/home" "$work/cwd" -mindepth 1; find "$work/xdg" -mindepth 2; } | head -n 20)
    [ -z "$left" ] || fail "the game left files behind: $left"
    ;;
close-during-about)
    use_picture "$picture"
    start_game
    click_cells 5 2 # a name is selected: closing must not care
    xdotool mousemove $((origin_x + 500)) $((origin_y + 312)) mousedown 1 mouseup 1
    timeout 10 xdotool search --sync --onlyvisible --name '^Hakk' >/dev/null ||
        fail "the About box did not open"
    "$wmclose" "$window"
    expect_exit_zero
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "ok: $case_name"
