#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs the real game on an Xvfb of its own with whatever XDG_RUNTIME_DIR holds, and no
# DBUS_SESSION_BUS_ADDRESS, as under a session that names no bus. The game must start, end by
# SIGTERM, and leave nothing behind: no folder of Qt's anywhere, no file, no process. Where the
# runtime folder holds the user's own session bus it must use that bus; where it holds none (or
# one that is not the user's) it must start none.
#   runtimefolder.sh GAME FOLDER BUS USER
# FOLDER: unset | missing | open-to-all (mode 1777, as /tmp) | readable-by-others (0755) |
#         someone-elses | a-file | the-users-own (0700)
# BUS:    none | the-users-own | someone-elses | a-file
# USER:   root-or-self (whoever runs the test) | another (nobody, which needs root)
set -euo pipefail

game=$1 folder=$2 bus=$3 user=$4

# shellcheck source=session.sh
. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
open_session game_pid bus_pid xvfb_pid
on_fail() { [ ! -f "$work/game.log" ] || { echo "--- game.log" >&2; head -n 20 "$work/game.log" >&2; }; }
skip() {
    echo "skipped: $*"
    exit 77
}

# A uid no one has, the owner of what is someone else's.
other_uid() {
    local uid
    for uid in $(shuf -i 40000-59999 -n 50); do
        getent passwd "$uid" >/dev/null || { echo "$uid"; return 0; }
    done
    return 1
}
needs_root() { [ "$(id -u)" -eq 0 ] || skip "$1 needs root"; }

as_user=()
uid=$(id -u)
if [ "$user" = another ]; then
    needs_root "running the game as another user"
    # An ordinary user that every Debian system has; libdbus wants one with a name.
    uid=$(id -u nobody)
    as_user=(setpriv --reuid="$uid" --regid="$uid" --clear-groups)
    # The user must reach its places below the test's folder, and no more.
    chmod 711 "$work"
fi
[ "$folder" != someone-elses ] && [ "$bus" != someone-elses ] || needs_root "a folder of someone else's"

start_xvfb "$work" 1024x768x24 || fail "Xvfb did not start"
# The game's own places, all empty, and the one that holds its runtime folder.
mkdir -p "$work/game/home" "$work/game/tmp" "$work/game/cwd" "$work/game/place"
cp "$XAUTHORITY" "$work/game/xauth"
runtime=$work/game/place/runtime
case $folder in
unset | missing) ;;
open-to-all) mkdir -m 1777 "$runtime" ;;
readable-by-others) mkdir -m 0755 "$runtime" ;;
someone-elses | the-users-own) mkdir -m 0700 "$runtime" ;;
a-file) : >"$runtime" ;;
*) fail "unknown folder $folder" ;;
esac
chown -R "$uid" "$work/game"
[ "$folder" = someone-elses ] && chown "$(other_uid)" "$runtime"

if [ "$bus" != none ]; then
    [ -d "$runtime" ] || fail "a bus needs a runtime folder"
    case $bus in
    the-users-own)
        # No runtime folder for the bus itself, which would keep its services in one.
        env -u XDG_RUNTIME_DIR "${as_user[@]}" dbus-daemon --session --nofork \
            --address="unix:path=$runtime/bus" >"$work/bus.log" 2>&1 &
        bus_pid=$!
        deadline=$((SECONDS + 60))
        until [ -S "$runtime/bus" ]; do
            [ "$SECONDS" -lt "$deadline" ] || fail "the test's bus did not start: $(cat "$work/bus.log")"
            sleep 0.05
        done
        ;;
    someone-elses)
        python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$runtime/bus"
        chown "$(other_uid)" "$runtime/bus"
        ;;
    a-file) : >"$runtime/bus" && chown "$uid" "$runtime/bus" ;;
    *) fail "unknown bus $bus" ;;
    esac
fi
snapshot() { find "$work/game" -printf '%P %u %m %y\n' | sort; }
before=$(snapshot)

runtime_env=(XDG_RUNTIME_DIR="$runtime")
[ "$folder" = unset ] && runtime_env=(-u XDG_RUNTIME_DIR)
(cd "$work/game/cwd" && exec env -u DBUS_SESSION_BUS_ADDRESS "${runtime_env[@]}" \
    HOME="$work/game/home" TMPDIR="$work/game/tmp" XAUTHORITY="$work/game/xauth" \
    XDG_CONFIG_HOME="$work/game/home/.config" XDG_DATA_HOME="$work/game/home/.local/share" \
    XDG_CACHE_HOME="$work/game/home/.cache" XDG_STATE_HOME="$work/game/home/.local/state" \
    QT_QPA_PLATFORM=xcb "${as_user[@]}" "$game") >"$work/game.log" 2>&1 &
game_pid=$!
timeout 60 xdotool search --sync --onlyvisible --name '^D\.R\.U\.V\. By:Sorvan$' >/dev/null ||
    fail "no game window appeared"

if [ "$bus" = the-users-own ]; then
    # The game is one of the bus's connections.
    # ask METHOD [ARGUMENT]: a method of the bus itself.
    ask() {
        "${as_user[@]}" dbus-send --bus="unix:path=$runtime/bus" --print-reply \
            --dest=org.freedesktop.DBus /org/freedesktop/DBus "org.freedesktop.DBus.$1" "${@:2}"
    }
    joined=
    deadline=$((SECONDS + 60))
    while [ -z "$joined" ] && [ "$SECONDS" -lt "$deadline" ]; do
        for name in $(ask ListNames | grep -oE '":[0-9.]+"' | tr -d '"'); do
            pid=$(ask GetConnectionUnixProcessID "string:$name" 2>/dev/null | awk '/uint32/ { print $2 }') ||
                continue
            [ "$pid" = "$game_pid" ] && joined=$name
        done
        [ -n "$joined" ] || sleep 0.1
    done
    [ -n "$joined" ] || fail "the game did not join the session bus at \$XDG_RUNTIME_DIR/bus"
fi

kill -0 "$game_pid" 2>/dev/null || fail "the game ended by itself"
end_by_sigterm || fail "the game ended with status $status instead of by SIGTERM"

# Nothing it started outlives it: whatever it started carries its home in its environment.
running=$(for p in /proc/[0-9]*; do
    [ "${p#/proc/}" = "$bus_pid" ] && continue
    tr '\0' '\n' 2>/dev/null <"$p/environ" | grep -qxF "HOME=$work/game/home" &&
        echo "${p#/proc/}: $(tr '\0' ' ' <"$p/cmdline")" && kill "${p#/proc/}"
done) || true
[ -z "$running" ] || fail "the game left processes running: $running"
after=$(snapshot)
[ "$after" = "$before" ] ||
    fail "the game left its places changed: $(diff <(echo "$before") <(echo "$after") | grep '^[<>]' | head -n 10)"
echo "ok: runtime folder $folder, bus $bus, user $user"
