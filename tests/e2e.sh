#!/usr/bin/env bash
# Drives the real game under an Xvfb of its own, as a user would, and judges the screen.
#   e2e.sh CASE GAME WMCLOSE BOARDCELLS PICTURE [PICTURE@2x]
# CASE: mouse | keyboard | mouse-200 | whole-game | close-during-about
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

# A desktop session always has a bus; without one libdbus autolaunches a bus that writes into the
# game's home and outlives it.
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || fail "no session bus: run this under dbus-run-session"

start_display() {
    Xvfb -displayfd 3 -screen 0 2400x1400x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        [ -s "$work/display" ] && break
        sleep 0.05
    done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=":$(head -n1 "$work/display")"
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
    sleep 0.3 # let the first frame land
}

scale=1

# Centre of the board cell at row, column in screen pixels.
cell_x() { echo $((origin_x + scale * (80 * $2 + 40))); }
cell_y() { echo $((origin_y + scale * (32 * $1 + 16))); }

click_cell() {
    xdotool mousemove "$(cell_x "$1" "$2")" "$(cell_y "$1" "$2")" click 1
    sleep 0.05
}

shoot() { import -window root "$work/shot.png"; }

# Root-mean-square difference (0..1) between the inside of a cell on screen and the same part
# of the picture; the frames of the neighbours are left out.
cell_difference() {
    local row=$1 col=$2 ref=$3
    local w=$((72 * scale)) h=$((24 * scale))
    local px=$((scale * (80 * col + 4))) py=$((scale * (32 * row + 4)))
    local sx=$((origin_x + px)) sy=$((origin_y + py))
    # Only the part inside the picture: column 7 runs past its right edge.
    local pic_w
    pic_w=$(identify -format %w "$ref")
    [ $((px + w)) -gt "$pic_w" ] && w=$((pic_w - px))
    convert "$work/shot.png" -crop "${w}x${h}+${sx}+${sy}" +repage "$work/a.png"
    convert "$ref" -crop "${w}x${h}+${px}+${py}" +repage "$work/b.png"
    # compare exits 1 whenever the images differ at all; only its figure matters here.
    { compare -metric RMSE "$work/a.png" "$work/b.png" null: 2>&1 || true; } |
        sed -E 's/.*\(([0-9.e-]+)\).*/\1/'
}

expect_hole() {
    local d
    d=$(cell_difference "$1" "$2" "$3")
    awk -v d="$d" 'BEGIN { exit !(d < 0.03) }' || fail "cell $1,$2 does not show the picture (difference $d)"
}

expect_button() {
    local d
    d=$(cell_difference "$1" "$2" "$3")
    awk -v d="$d" 'BEGIN { exit !(d > 0.08) }' || fail "cell $1,$2 shows the picture, expected a button (difference $d)"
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
    ref=$picture
    if [ "$case_name" = mouse-200 ]; then
        scale=2 ref=$picture2x env=(QT_SCALE_FACTOR=2)
    fi
    start_game "${env[@]}"
    shoot
    expect_button 0 4 "$ref" # Argon
    expect_button 2 6 "$ref" # ar
    click_cell 0 4
    click_cell 2 6
    shoot
    expect_hole 0 4 "$ref"
    expect_hole 2 6 "$ref"
    expect_button 0 3 "$ref" # the neighbours stay where they were
    expect_button 2 5 "$ref"
    # A miss changes nothing: a name, then another pair's symbol.
    click_cell 5 2 # Helyum
    click_cell 2 0 # H
    shoot
    expect_button 5 2 "$ref"
    expect_button 2 0 "$ref"
    ;;
keyboard)
    start_game
    # Focus starts on Ti; Titan is seven Tabs further on.
    xdotool key --delay 30 Tab Tab Tab Tab Tab Tab Tab space
    xdotool key --delay 30 shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab Return
    sleep 0.2
    shoot
    expect_hole 8 4 "$picture" # Ti
    expect_hole 7 5 "$picture" # Titan
    expect_button 8 3 "$picture"
    ;;
whole-game)
    start_game
    # Every pair, name first: the cells come from the board's own layout.
    while read -r nr nc sr sc; do
        click_cell "$nr" "$nc"
        click_cell "$sr" "$sc"
    done < <("$cells")
    shoot
    for row in 0 1 2 3 4 5 6 7 8; do
        for col in 0 1 2 3 4 5 6 7; do
            expect_hole "$row" "$col" "$picture"
        done
    done
    "$wmclose" "$window"
    expect_exit_zero
    left=$({ find "$work/home" "$work/cwd" -mindepth 1; find "$work/xdg" -mindepth 2; } | head -n 20)
    [ -z "$left" ] || fail "the game left files behind: $left"
    ;;
close-during-about)
    start_game
    click_cell 5 2 # a name is selected: closing must not care
    xdotool mousemove $((origin_x + 500)) $((origin_y + 312)) click 1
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
