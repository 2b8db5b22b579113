# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
#
# Sourced by the tests that run the game in a session of their own.
#
# open_session VARIABLE...: the opening of each test that runs the game in a session of its own:
# a fresh folder $work; each VARIABLE, which is to hold the id of a process the test starts,
# empty; an EXIT trap that ends those processes, in the order given, and removes $work; and the
# ERR trap below. Under set -eE, so that the trap holds in functions too.
open_session() {
    work=$(mktemp -d)
    local variable pids=
    for variable in "$@"; do
        printf -v "$variable" ''
        pids+=" \"\$$variable\""
    done
    # shellcheck disable=SC2064 # the names are fixed now, the ids they hold are read at exit
    trap "end_session$pids" EXIT
    trap 'unexpected $? "$LINENO" "$BASH_COMMAND"' ERR
}

# fail MESSAGE...: the test's verdict in one line on stderr, then whatever the script's own
# on_fail, when it has one, keeps for a look afterwards (logs, the last screenshot); exits 1.
fail() {
    echo "FAIL: $*" >&2
    if declare -F on_fail >/dev/null; then on_fail || true; fi
    exit 1
}

# require_session_bus: returns 1, with the reason on stderr, when there is no session bus. A
# desktop session always has one; without it libdbus autolaunches a bus that writes into the
# game's home and outlives it. The tests run under dbus-run-session.
require_session_bus() {
    [ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] && return 0
    echo "FAIL: no session bus: run this under dbus-run-session" >&2
    return 1
}

# end_session PID...: ends each process given (empty ones are skipped) and waits for them, then
# removes the test's folder $work. For the scripts' EXIT traps, where set -e still holds: a
# process that has ended already must not stop it before the rest are ended.
end_session() {
    local pid
    trap - ERR
    for pid in "$@"; do
        [ -z "$pid" ] || kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null
    [ -n "${work:-}" ] && rm -rf "$work"
    return 0
}

# unexpected STATUS LINE COMMAND: for the scripts' ERR traps, under set -eE. A command that
# fails where the script checks nothing would otherwise end it with no word, or with only the
# command's own complaint; this hands fail() one line naming the command. In a subshell it stays
# silent: the command that ran the subshell fails in turn and is named once.
unexpected() {
    [ "$BASH_SUBSHELL" -eq 0 ] || return 0
    trap - ERR
    fail "${BASH_SOURCE[1]##*/} line $2: $3 ended with status $1"
}

# end_by_sigterm: asks the game at $game_pid to end with SIGTERM, as a session's end does, and
# waits for it; sets status to its exit status and clears game_pid. True when that signal ended it.
end_by_sigterm() {
    kill -TERM "$game_pid"
    status=0
    wait "$game_pid" || status=$?
    game_pid=
    [ "$status" -eq 143 ]
}

# start_xvfb WORK GEOMETRY [ARGUMENT...]: starts `Xvfb -screen 0 GEOMETRY ARGUMENT...` and exports
# DISPLAY and XAUTHORITY for it; sets xvfb_pid. Returns 1, with the reason on stderr, when no server could be had.
#
# Many tests start servers at once. Left to choose with -displayfd, every server tries the same
# low display numbers at the same moment, and now and then a client of ours then cannot reach
# the server that said it was up. So each server gets a display number drawn from a wide range,
# takes only clients that hold its own cookie, and counts as ours only when it lets in a client
# with that cookie and turns away one without it; otherwise another number is tried.
start_xvfb() {
    local work=$1 geometry=$2 attempt cookie number
    shift 2
    for attempt in 1 2 3 4 5; do
        number=$((1000 + (RANDOM * 32768 + RANDOM) % 30000))
        cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
        rm -f "$work/xauth" "$work/display"
        xauth -q -f "$work/xauth" add ":$number" MIT-MAGIC-COOKIE-1 "$cookie"
        # -noreset: the checks below are clients too, and the server would reset as they leave.
        Xvfb ":$number" -displayfd 3 -auth "$work/xauth" -noreset -screen 0 "$geometry" \
            -nolisten tcp "$@" 3>"$work/display" >"$work/xvfb.log" 2>&1 &
        xvfb_pid=$!
        local deadline=$((SECONDS + 60))
        while [ "$SECONDS" -lt "$deadline" ]; do
            [ -s "$work/display" ] && break
            kill -0 "$xvfb_pid" 2>/dev/null || break
            sleep 0.05
        done
        if [ -s "$work/display" ]; then
            export DISPLAY=":$number" XAUTHORITY="$work/xauth"
            if xdotool getdisplaygeometry >/dev/null 2>&1 &&
                ! XAUTHORITY=/dev/null xdotool getdisplaygeometry >/dev/null 2>&1; then
                return 0
            fi
        fi
        kill "$xvfb_pid" 2>/dev/null
        wait "$xvfb_pid" 2>/dev/null
        xvfb_pid=
    done
    echo "no X server of our own after $attempt tries: $(cat "$work/xvfb.log")" >&2
    return 1
}

# start_weston SOCKET LOG [ARGUMENT...]: starts a Weston of the test's own, drawing with pixman on
# one 1024 x 768 output that never idles, listening on SOCKET in $XDG_RUNTIME_DIR, its output in
# LOG; sets weston_pid. Returns 1, with the reason on stderr, unless the socket opens.
start_weston() {
    local socket=$1 log=$2
    shift 2
    weston --socket="$socket" --use-pixman --width=1024 --height=768 --idle-time=0 "$@" \
        >"$log" 2>&1 &
    weston_pid=$!
    # The bound only guards against a hang; a busy machine may need it all.
    local deadline=$((SECONDS + 60))
    while [ "$SECONDS" -lt "$deadline" ]; do
        [ -S "$XDG_RUNTIME_DIR/$socket" ] && return 0
        kill -0 "$weston_pid" 2>/dev/null || { echo "weston ended at start" >&2; return 1; }
        sleep 0.05
    done
    echo "weston opened no socket" >&2
    return 1
}

# shoot_window WINDOW: the window's pixels into $work/shot.png; fails with one line when they
# cannot be had. ImageMagick's import waits for ever on a window that has gone, as it does when
# the game dies mid-way, so the bound turns that into a failure: it only guards against a hang.
shoot_window() {
    timeout 60 import -window "$1" "$work/shot.png" 2>"$work/import.log" ||
        fail "no picture of window $1: $(head -n 1 "$work/import.log")"
}

# keep_shot TAG: keeps $work/shot.png, when there is one, in a file of its own named for TAG and
# says where, since $work goes with the test. For the scripts' fail().
keep_shot() {
    local kept
    [ -f "$work/shot.png" ] && kept=$(mktemp --suffix=.png "${TMPDIR:-/tmp}/druv-$1-XXXXXX") &&
        cp "$work/shot.png" "$kept" && echo "last screenshot: $kept" >&2
    return 0
}

# tail_logs NAME...: the end of each $work/NAME.log there is, on stderr. For the scripts' fail().
tail_logs() {
    local log
    for log in "$@"; do
        [ -f "$work/$log.log" ] && { echo "--- $log.log (end)" >&2; tail -n 20 "$work/$log.log" >&2; }
    done
    return 0
}

# xdg_surface LOG N: the wl_surface of the Nth xdg surface that a client logged in LOG under
# WAYLAND_DEBUG=client; nothing while it has made fewer.
xdg_surface() {
    sed -nE 's/.*get_xdg_surface\(new id xdg_surface@[0-9]+, (wl_surface@[0-9]+)\).*/\1/p' "$1" |
        sed -n "$2p"
}

# surface_drawn LOG SURFACE: true once the client logged in LOG has attached a buffer to SURFACE
# and committed it: a frame drawn.
surface_drawn() {
    awk -v s="$2" '
        index($0, "-> " s ".attach(wl_buffer@") { attached = 1 }
        attached && index($0, "-> " s ".commit()") { found = 1; exit }
        END { exit !found }' "$1"
}
