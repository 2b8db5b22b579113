#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Starts the real game under a real window manager on a screen of the given size and scale,
# and checks that the whole window, frame and title bar included, starts on the screen. With
# --no-window-manager, as in a kiosk session, there is no frame and the client itself must fit.
#   onscreen.sh [--no-window-manager] GAME WIDTHxHEIGHT SCALE [EXPECTED-CLIENT-X,Y]
set -euo pipefail

manager=openbox
if [ "$1" = --no-window-manager ]; then
    manager=
    shift
fi
game=$1 screen=$2 scale=$3 expected=${4:-}
screen_w=${screen%x*} screen_h=${screen#*x}
work=$(mktemp -d)
xvfb_pid= wm_pid= game_pid=

cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
require_session_bus || exit 1

fail() {
    echo "FAIL ($screen at $scale): $*" >&2
    exit 1
}

start_xvfb "$work" "${screen}x24" || fail "Xvfb did not start"
mkdir -p "$work/home"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"

if [ -n "$manager" ]; then
    openbox >"$work/wm.log" 2>&1 &
    wm_pid=$!
    timeout 10 bash -c 'until xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= "; do sleep 0.05; done' ||
        fail "openbox did not start: $(cat "$work/wm.log")"
fi

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$game" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^D\.R\.U\.V\. By:Sorvan$' | head -n1) ||
    fail "no game window appeared: $(cat "$work/game.log")"

# Client area and frame in screen pixels, as the window manager has them.
measure() {
    eval "$(xwininfo -id "$window" | awk '
        /Absolute upper-left X/ { print "x=" $4 } /Absolute upper-left Y/ { print "y=" $4 }
        /^ *Width:/ { print "w=" $2 } /^ *Height:/ { print "h=" $2 }')"
    local extents
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -nE 's/.*= ([0-9, ]+)$/\1/p' | tr -d ,)
    read -r fl fr ft fb <<<"${extents:-0 0 0 0}"
    left=$((x - fl)) top=$((y - ft)) right=$((x + w + fr)) bottom=$((y + h + fb))
}
on_screen() {
    measure
    { [ -z "$manager" ] || [ "$ft" -gt 0 ]; } && [ "$left" -ge 0 ] && [ "$top" -ge 0 ] &&
        [ "$right" -le "$screen_w" ] && [ "$bottom" -le "$screen_h" ]
}

# The game corrects its first estimate of the frame once it is drawn; give it that moment.
for _ in $(seq 100); do
    on_screen && break
    sleep 0.05
done
on_screen || fail "the window spans $left,$top to $right,$bottom (client at $x,$y, ${w}x$h)"
if [ -n "$expected" ]; then
    [ "$x,$y" = "$expected" ] || fail "the client area starts at $x,$y, not at $expected"
fi
kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat "$work/game.log")"
echo "ok: $screen at $scale: window $left,$top to $right,$bottom, client at $x,$y"
