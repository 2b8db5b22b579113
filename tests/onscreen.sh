#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Starts the real game under a real window manager on a screen of the given size and scale,
# and checks that the whole window, frame and title bar included, starts within the screen's
# work area: the screen less what panels keep for themselves. With --no-window-manager, as in a
# kiosk session, there is no frame and the client itself must fit the screen.
#   onscreen.sh [--no-window-manager] GAME WIDTHxHEIGHT SCALE [EXPECTED-CLIENT-X,Y] [PANEL-EDGE:PIXELS]
# PANEL-EDGE is left, right, top or bottom: a panel along that edge keeps PIXELS of the screen.
set -euo pipefail

manager=openbox
if [ "$1" = --no-window-manager ]; then
    manager=
    shift
fi
game=$1 screen=$2 scale=$3 expected=${4:-} panel=${5:-}
screen_w=${screen%x*} screen_h=${screen#*x}

# shellcheck source=session.sh
. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
open_session game_pid panel_pid wm_pid xvfb_pid
require_session_bus || exit 1

# The screen and scale lead the line: the cases run the same script.
fail() {
    echo "FAIL ($screen at $scale): $*" >&2
    exit 1
}

start_xvfb "$work" "${screen}x24" || fail "Xvfb did not start"
mkdir -p "$work/home"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/home/.cache"

if [ -n "$manager" ]; then
    openbox >"$work/wm.log" 2>&1 &
    # shellcheck disable=SC2034 # ended by the EXIT trap that open_session set
    wm_pid=$!
    timeout 60 bash -c 'until xprop -root _NET_WORKAREA 2>/dev/null | grep -q "= "; do sleep 0.05; done' ||
        fail "openbox did not start: $(cat "$work/wm.log")"
fi

# The work area as the window manager has it, x y width height; with none, the whole screen.
work_area() {
    if [ -n "$manager" ]; then
        xprop -root _NET_WORKAREA | sed -nE 's/.*= ([0-9]+), ([0-9]+), ([0-9]+), ([0-9]+).*/\1 \2 \3 \4/p'
    else
        echo "0 0 $screen_w $screen_h"
    fi
}

# A panel is any window that asks the window manager to keep a strip of the screen for it.
if [ -n "$panel" ]; then
    [ -n "$manager" ] || fail "a panel needs a window manager to keep room for it"
    edge=${panel%%:*} size=${panel#*:}
    xmessage -name druv-test-panel -geometry 10x10+0+0 panel >"$work/panel.log" 2>&1 &
    # shellcheck disable=SC2034 # ended by the EXIT trap that open_session set
    panel_pid=$!
    panel_window=$(timeout 60 xdotool search --sync --classname druv-test-panel | head -n1) ||
        fail "the panel's window did not appear"
    # left, right, top, bottom; then the start and end of each along its edge.
    case $edge in
    left) strut="$size, 0, 0, 0" along="0, $((screen_h - 1)), 0, 0, 0, 0, 0, 0" ;;
    right) strut="0, $size, 0, 0" along="0, 0, 0, $((screen_h - 1)), 0, 0, 0, 0" ;;
    top) strut="0, 0, $size, 0" along="0, 0, 0, 0, 0, $((screen_w - 1)), 0, 0" ;;
    bottom) strut="0, 0, 0, $size" along="0, 0, 0, 0, 0, 0, 0, $((screen_w - 1))" ;;
    *) fail "no such edge: $edge" ;;
    esac
    xprop -id "$panel_window" -f _NET_WM_STRUT_PARTIAL 32c -set _NET_WM_STRUT_PARTIAL "$strut, $along"
    xprop -id "$panel_window" -f _NET_WM_STRUT 32c -set _NET_WM_STRUT "$strut"
    deadline=$((SECONDS + 60))
    while [ "$(work_area)" = "0 0 $screen_w $screen_h" ]; do
        [ "$SECONDS" -lt "$deadline" ] || fail "the window manager kept no room for the panel"
        sleep 0.05
    done
fi
read -r area_x area_y area_w area_h < <(work_area)

QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale "$game" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^D\.R\.U\.V\. By:Sorvan$' | head -n1) ||
    fail "no game window appeared: $(cat "$work/game.log")"

# Client area and frame in screen pixels, as the window manager has them.
measure() {
    read -r x y w h < <(xwininfo -id "$window" | awk '
        /Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print x, y, w, h }')
    local extents
    extents=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -nE 's/.*= ([0-9, ]+)$/\1/p' | tr -d ,)
    read -r fl fr ft fb <<<"${extents:-0 0 0 0}"
    left=$((x - fl)) top=$((y - ft)) right=$((x + w + fr)) bottom=$((y + h + fb))
}
on_screen() {
    measure
    { [ -z "$manager" ] || [ "$ft" -gt 0 ]; } && [ "$left" -ge "$area_x" ] && [ "$top" -ge "$area_y" ] &&
        [ "$right" -le $((area_x + area_w)) ] && [ "$bottom" -le $((area_y + area_h)) ]
}

# The game corrects its first estimate of the frame once it is drawn; give it that moment to be
# on the screen, and where it is expected, when that is given.
placed() { on_screen && { [ -z "$expected" ] || [ "$x,$y" = "$expected" ]; }; }
deadline=$((SECONDS + 60))
until placed || [ "$SECONDS" -ge "$deadline" ]; do
    sleep 0.05
done
on_screen || fail "the window spans $left,$top to $right,$bottom (client at $x,$y, ${w}x$h), the work area $area_x,$area_y ${area_w}x$area_h"
if [ -n "$expected" ]; then
    [ "$x,$y" = "$expected" ] || fail "the client area starts at $x,$y, not at $expected"
fi
kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat "$work/game.log")"
echo "ok: $screen at $scale: window $left,$top to $right,$bottom, client at $x,$y"
