#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs the real game natively on Wayland, under a headless Weston of the test's own, and judges
# what it tells the compositor and what it draws. Where things stand on the board comes from the
# tests' own board.tsv.
#   wayland.sh GAME
set -eEuo pipefail

game=$1

# shellcheck source=session.sh
. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
# shellcheck source=boarddata.sh
. "$(dirname "${BASH_SOURCE[0]}")/boarddata.sh"
open_session game_pid weston_pid
on_fail() { tail_logs weston game; }
require_session_bus || exit 1

# Nothing of the user's session: no X display, a runtime folder of our own, and the message
# bus the test runs under.
mkdir -p "$work/runtime" "$work/home" "$work/shots"
chmod 700 "$work/runtime"
unset DISPLAY WAYLAND_DISPLAY
export HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime"
socket=druv-test

# The pixman renderer, so that screenshots hold real pixels; --debug opens the screenshot
# interface to any client.
start_weston "$socket" "$work/weston.log" --backend=headless-backend.so --debug ||
    fail "weston did not start"
export WAYLAND_DISPLAY=$socket

# WAYLAND_DEBUG logs every request the game sends. The log is there before the game starts: a
# job opens its redirections only once it runs, and the wait below reads the log at once.
: >"$work/game.log"
env QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client "$game" >"$work/game.log" 2>&1 &
game_pid=$!

# The bounds of the waits below only guard against a hang; a busy machine may need them all.
# The toplevel's surface, then a buffer attached to it and committed: a drawn frame.
surface=
committed=
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ]; do
    kill -0 "$game_pid" 2>/dev/null || fail "the game ended at start"
    [ -n "$surface" ] || surface=$(xdg_surface "$work/game.log" 1)
    if [ -n "$surface" ] && surface_drawn "$work/game.log" "$surface"; then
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
read -r want_x want_y want_w want_h < <(board_rect bottom)
back=$(srgb "$(board_field bottom fill)")
strip=
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ]; do
    rm -f "$work"/shots/*.png
    (cd "$work/shots" && timeout 60 weston-screenshooter) >"$work/shooter.log" 2>&1 ||
        fail "weston-screenshooter failed: $(cat "$work/shooter.log")"
    shots=("$work"/shots/*.png)
    [ -f "${shots[0]}" ] ||
        fail "weston-screenshooter wrote no picture: $(cat "$work/shooter.log")"
    shot=${shots[0]}
    strip=$(convert "$shot" -fill black +opaque "$back" -trim \
        -format '%w %h %X %Y' info: 2>/dev/null | tr -d '+')
    # A shot taken while the first frame is on its way shows only part of it, or none; only the
    # strip whole, at its own size, shows that frame.
    read -r strip_w strip_h _ <<<"$strip"
    [ "$strip_w" = "$want_w" ] && [ "$strip_h" = "$want_h" ] && break
    sleep 0.1
done
read -r strip_w strip_h strip_x strip_y <<<"$strip"
[ "$strip_w" = "$want_w" ] && [ "$strip_h" = "$want_h" ] ||
    fail "the back colour shows ${strip_w}x$strip_h pixels, not the ${want_w}x$want_h strip below the board"
origin_x=$((strip_x - want_x)) origin_y=$((strip_y - want_y))

# Every board button shows its face colour just inside its frame, except He with its portrait.
points=() faces=() portraits=()
while IFS=$'\t' read -r left top fill picture; do
    point="%[pixel:p{$((origin_x + left + 4)),$((origin_y + top + 4))}]"
    if [ "$picture" = - ]; then
        points+=("$point") faces+=("$(srgb "$fill")")
    else
        portraits+=("%[pixel:p{$((origin_x + left + 40)),$((origin_y + top + 10))}]")
    fi
done < <(board_rows cell left top fill picture)
[ ${#points[@]} -eq 71 ] || fail "expected 71 plain cells, found ${#points[@]}"
[ ${#portraits[@]} -eq 1 ] || fail "expected 1 cell with the portrait, found ${#portraits[@]}"
colours=$(convert "$shot" -format "$(printf '%s\\n' "${points[@]}")" info:)
wanted=$(printf '%s\n' "${faces[@]}")
[ "$colours" = "$wanted" ] ||
    fail "board faces are not all of the board colour: $(diff <(echo "$wanted") <(echo "$colours") | grep '^>' | sort | uniq -c)"
portrait=$(convert "$shot" -format "${portraits[0]}" info:)
[ "$portrait" != "$(srgb "$(board_field He fill)")" ] || fail "the He button shows no portrait"

# It is still running, its first frame shown, and a polite request to end is heard: it ends at
# once, by that signal, with no crash and nothing to say.
kill -0 "$game_pid" 2>/dev/null || fail "the game ended by itself"
end_by_sigterm || fail "the game ended with status $status instead of by SIGTERM"
protocol='^\[[ 0-9.]+\] +(-> )?[a-z_0-9]+@[0-9]+\.'
said=$(grep -vE "$protocol" "$work/game.log" | head -n 5) || true
[ -z "$said" ] || fail "the game printed: $said"
kill -0 "$weston_pid" 2>/dev/null || fail "weston ended with the game"
echo "ok: the game runs natively on Wayland"
