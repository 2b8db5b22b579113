#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs the real game natively on Wayland, under a headless Weston of the test's own, and judges
# what it tells the compositor and what it draws.
#   wayland.sh GAME BOARDCELLS
set -euo pipefail

game=$1 cells=$2
work=$(mktemp -d)
weston_pid=
game_pid=

cleanup() {
    [ -n "$game_pid" ] && kill "$game_pid" 2>/dev/null
    [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
require_session_bus || exit 1

fail() {
    echo "FAIL: $*" >&2
    for log in weston game; do
        [ -f "$work/$log.log" ] && { echo "--- $log.log (end)" >&2; tail -n 20 "$work/$log.log" >&2; }
    done
    exit 1
}

# Nothing of the user's session: no X display, a runtime folder of our own, and the message
# bus the test runs under.
mkdir -p "$work/runtime" "$work/home" "$work/shots"
chmod 700 "$work/runtime"
unset DISPLAY WAYLAND_DISPLAY
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
socket=druv-test

# The pixman renderer, so that screenshots hold real pixels; --debug opens the screenshot
# interface to any client.
weston --backend=headless-backend.so --socket="$socket" --use-pixman --width=1024 --height=768 \
    --idle-time=0 --debug >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 200); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || fail "weston ended at start"
    sleep 0.05
done
[ -S "$XDG_RUNTIME_DIR/$socket" ] || fail "weston opened no socket"
export WAYLAND_DISPLAY=$socket

# WAYLAND_DEBUG logs every request the game sends.
env QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$game" >"$work/game.log" 2>&1 &
game_pid=$!

# The toplevel's surface, then a buffer attached to it and committed: a drawn frame.
surface=
committed=
for _ in $(seq 200); do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended at start"
    if [ -z "$surface" ]; then
        surface=$(sed -nE 's/.*get_xdg_surface\(new id xdg_surface@[0-9]+, (wl_surface@[0-9]+)\).*/\1/p' \
            "$work/game.log" | head -n1)
    fi
    if [ -n "$surface" ] &&
        awk -v s="$surface" '
            index($0, "-> " s ".attach(wl_buffer@") { attached = 1 }
            attached && index($0, "-> " s ".commit()") { found = 1; exit }
            END { exit !found }' "$work/game.log"; then
        committed=yes
        break
    fi
    sleep 0.05
done
[ -n "$surface" ] || fail "the game made no xdg toplevel surface"
[ -n "$committed" ] || fail "the game committed no drawn frame"

grep -qF -- '-> xdg_toplevel@' "$work/game.log" || fail "no xdg_toplevel: $(head -n 5 "$work/game.log")"
grep -qE -- '-> xdg_toplevel@[0-9]+\.set_title\("D\.R\.U\.V\. By:Sorvan"\)$' "$work/game.log" ||
    fail "the title was not given as \"D.R.U.V. By:Sorvan\": $(grep -F set_title "$work/game.log")"
grep -qE -- '-> xdg_toplevel@[0-9]+\.set_app_id\("org\.druvgame\.Druv"\)$' "$work/game.log" ||
    fail "the application id was not given: $(grep -F set_app_id "$work/game.log")"

# The first frame, through Weston's own screenshot interface. A commit is drawn at the
# compositor's next repaint; until then the shot shows the desktop alone.
# The strip of back colour below the label and the About button is the one place where only
# the window's own colour shows: it gives the client area's width and where it lies.
strip=
for _ in $(seq 50); do
    rm -f "$work"/shots/*.png
    (cd "$work/shots" && timeout 20 weston-screenshooter) >"$work/shooter.log" 2>&1 ||
        fail "weston-screenshooter failed: $(cat "$work/shooter.log")"
    shot=$(ls "$work"/shots/*.png)
    strip=$(convert "$shot" -fill black +opaque 'rgb(255,192,192)' -trim \
        -format '%w %h %X %Y' info: 2>/dev/null | tr -d '+')
    [ "${strip%% *}" != 1 ] && break
    sleep 0.1
done
read -r strip_w strip_h strip_x strip_y <<<"$strip"
[ "$strip_w" = 637 ] && [ "$strip_h" = 5 ] ||
    fail "the back colour shows ${strip_w}x$strip_h pixels, not the 637x5 strip below the board"
origin_x=$strip_x origin_y=$((strip_y - 337))

# Every board button shows its face colour just inside its frame, except He with its portrait.
points=()
while read -r nr nc sr sc; do
    for cell in "$nr $nc" "$sr $sc"; do
        read -r row col <<<"$cell"
        [ "$row $col" = "0 0" ] && continue
        points+=("%[pixel:p{$((origin_x + 80 * col + 4)),$((origin_y + 32 * row + 4))}]")
    done
done < <("$cells")
[ ${#points[@]} -eq 71 ] || fail "expected 71 plain cells, found ${#points[@]}"
colours=$(convert "$shot" -format "$(printf '%s\\n' "${points[@]}")" info: | sort | uniq -c)
[ "$(echo "$colours" | awk '{print $2}')" = "srgb(192,192,255)" ] ||
    fail "board faces are not all of the board colour: $colours"
portrait=$(convert "$shot" -format "%[pixel:p{$((origin_x + 40)),$((origin_y + 10))}]" info:)
[ "$portrait" != "srgb(192,192,255)" ] || fail "the He button shows no portrait"

# It keeps running, and a polite request to end is heard: it ends at once, by that signal,
# with no crash and nothing to say.
sleep 1
kill -0 "$game_pid" 2>/dev/null || fail "the game ended by itself"
kill -TERM "$game_pid"
status=0
wait "$game_pid" || status=$?
game_pid=
[ "$status" -eq 143 ] || fail "the game ended with status $status instead of by SIGTERM"
protocol='^\[[ 0-9.]+\] +(-> )?[a-z_0-9]+@[0-9]+\.'
said=$(grep -vE "$protocol" "$work/game.log" | head -n 5) || true
[ -z "$said" ] || fail "the game printed: $said"
kill -0 "$weston_pid" 2>/dev/null || fail "weston ended with the game"
echo "ok: the game runs natively on Wayland"
