#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs the real game natively on Wayland under a Weston of the test's own, opens the About box
# and closes the game window by the close button of its title bar, as a player would: Weston
# draws no title bars, so the one there is Qt's own. The game must end, with status 0. Weston
# runs as a window on an Xvfb of the test's own, which is where the pointer comes from.
#   waylandclose.sh GAME
set -eEuo pipefail

game=$1

# shellcheck source=session.sh
. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
# shellcheck source=boarddata.sh
. "$(dirname "${BASH_SOURCE[0]}")/boarddata.sh"
open_session game_pid weston_pid xvfb_pid
on_fail() {
    tail_logs weston game
    keep_shot wayland-close
}
require_session_bus || exit 1

mkdir -p "$work/runtime" "$work/home" "$work/xvfb"
chmod 700 "$work/runtime"
# Larger than Weston's output, which lies at its top left: the clicks below come in from outside.
start_xvfb "$work/xvfb" 1280x1024x24 || fail "Xvfb did not start"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
unset WAYLAND_DISPLAY
socket=druv-close-$$

# No panel: its launcher starts a terminal under any click that lands there, and the terminal
# takes the keyboard and covers the game.
printf '[shell]\npanel-position=none\n' >"$work/weston.ini"
start_weston "$socket" "$work/weston.log" --backend=x11-backend.so --config="$work/weston.ini" ||
    fail "weston did not start"
# The bounds of the waits below only guard against a hang; a busy machine may need them all.
deadline=$((SECONDS + 60))
output=
while [ "$SECONDS" -lt "$deadline" ]; do
    output=$(xwininfo -root -children | sed -nE 's/^ +(0x[0-9a-f]+) "Weston Compositor.*/\1/p' | head -n1)
    [ -n "$output" ] && break
    sleep 0.05
done
[ -n "$output" ] || fail "weston showed no output window"

# Wayland alone: the game has no X display to fall back to. WAYLAND_DEBUG shows its windows.
# Qt's Wayland plugin leaves libwayland's allocations and those of Mesa's driver, unloaded by
# then, to the end of the process, where no suppression can name the driver: the sanitizer
# build's leak check, which the X11 tests run on the game's exit, is off here. The log is there
# before the game starts, since a job opens its redirections only once it runs.
: >"$work/game.log"
env -u DISPLAY -u XAUTHORITY QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket" WAYLAND_DEBUG=client \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$game" >"$work/game.log" 2>&1 &
game_pid=$!

# The output as Weston draws it; its pixels are the compositor's, one to one.
shoot() { shoot_window "$output"; }

# The strip of back colour below the label and the About button is the one place where only the
# window's own colour shows: it gives the client area's width and where it lies.
read -r want_x want_y want_w want_h < <(board_rect bottom)
back=$(srgb "$(board_field bottom fill)")
strip=
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended at start"
    shoot
    strip=$(convert "$work/shot.png" -fill black +opaque "$back" -trim \
        -format '%w %h %X %Y' info: 2>/dev/null | tr -d '+')
    [ "${strip%% *}" = "$want_w" ] && break
    sleep 0.1
done
read -r strip_w strip_h strip_x strip_y <<<"$strip"
[ "$strip_w" = "$want_w" ] && [ "$strip_h" = "$want_h" ] ||
    fail "the back colour shows ${strip_w}x$strip_h pixels, not the ${want_w}x$want_h strip below the board"
origin_x=$((strip_x - want_x)) origin_y=$((strip_y - want_y))

# click_at X Y: the pointer to X,Y of the output, and a click there. Weston's X11 backend moves
# its own pointer by the difference between X's successive positions and takes X's position as it
# is only when the pointer enters its window. Once the two differ (a move Weston clamped at the
# edge of its output, an entry it took before its output was set up) every click lands off by as
# much, and clicks repeated at one spot never mend it; so each click enters the output afresh,
# from the screen's corner outside it.
read -r screen_w screen_h < <(xdotool getdisplaygeometry)
click_at() {
    xdotool mousemove $((screen_w - 1)) $((screen_h - 1)) mousemove --window "$output" "$1" "$2" click 1
}

# The box is the game's second toplevel, titled as the About box is. A click that comes while
# the window is still settling can go unseen, so it is repeated each second until the box is
# there; once it is, the button takes no more clicks.
read -r left top width height < <(board_rect "Hakkında")
deadline=$((SECONDS + 60)) next=$SECONDS
until grep -qE -- '-> xdg_toplevel@[0-9]+\.set_title\("Hakkında"\)$' "$work/game.log"; do
    [ "$SECONDS" -lt "$deadline" ] || fail "the About box did not open"
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended when the About button was clicked"
    if [ "$SECONDS" -ge "$next" ]; then
        click_at $((origin_x + left + width / 2)) $((origin_y + top + height / 2))
        next=$((SECONDS + 1))
    fi
    sleep 0.05
done
# And drawn: the second toplevel's surface has a buffer attached and committed, so that Weston
# maps it now and not under the click that follows.
box_surface=
deadline=$((SECONDS + 60))
while :; do
    [ -n "$box_surface" ] || box_surface=$(xdg_surface "$work/game.log" 2)
    [ -n "$box_surface" ] && surface_drawn "$work/game.log" "$box_surface" && break
    [ "$SECONDS" -lt "$deadline" ] || fail "the About box drew no frame"
    sleep 0.05
done

# Qt's title bar: 30 pixels high above the client area, the close button 18 pixels square
# and 8 pixels in from the frame's right edge, which lies 3 pixels outside the client area.
close_x=$((origin_x + want_w + 3 - 8 - 9)) close_y=$((origin_y - 15))
# Clicked each second while the box is open, in case a click goes unseen; once the box has gone
# no more, since a further click would close a window that the first had only unblocked.
box=$(sed -nE 's/.*-> (xdg_toplevel@[0-9]+)\.set_title\("Hakkında"\)$/\1/p' "$work/game.log" | head -n1)
deadline=$((SECONDS + 60)) next=$SECONDS
while kill -0 "$game_pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
    grep -qF -- "-> $box.destroy()" "$work/game.log" && break
    if [ "$SECONDS" -ge "$next" ]; then
        click_at "$close_x" "$close_y"
        next=$((SECONDS + 1))
    fi
    sleep 0.05
done
status=0
while kill -0 "$game_pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
    sleep 0.05
done
shoot
if kill -0 "$game_pid" 2>/dev/null; then
    window=$(sed -nE '0,/get_toplevel/ s/.*get_toplevel\(new id (xdg_toplevel@[0-9]+)\).*/\1/p' "$work/game.log")
    grep -qF -- "-> $window.destroy()" "$work/game.log" &&
        fail "the game's windows are gone, but it still runs"
    fail "the game still runs after the close button of its title bar was clicked"
fi
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 0 ] || fail "the game ended with status $status"
kill -0 "$weston_pid" 2>/dev/null || fail "weston ended with the game"
echo "ok: closing the window on Wayland while the About box is open ends the game"
