#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

# Starts the game where no window can be had and checks that it says so briefly, in a line of
# its own for each cause, and ends with status 1, not with an abort and a core file.
#   nodisplay.sh GAME
set -eEuo pipefail

game=$1
# shellcheck source=session.sh
. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
open_session xvfb_pid
failures=0

# check TITLE LINE [VAR=VALUE...]: LINE is what the first line of the game's own must hold.
check() {
    local title=$1 expected=$2
    shift 2
    mkdir -p "$work/$title" "$work/runtime"
    chmod 700 "$work/runtime"
    local status=0
    (cd "$work/$title" && ulimit -c unlimited &&
        exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" \
            HOME="$work/$title" "$@" "$game") >"$work/$title.out" 2>"$work/$title.err" || status=$?
    # A server that turns a client away gives its reason, and libxcb prints it before the game
    # can say a word; the game's own lines follow.
    local server_lines=0
    case $title in
    display-that-refuses-us)
        server_lines=$(awk '/^druv: / { exit } { n++ } END { print n + 0 }' "$work/$title.err") ;;
    esac
    # Where the display is fine and Qt's plugin is not, Qt's own platform lines follow the game's
    # first, to say what the plugin saw.
    local qt_lines=0 problems=()
    case $title in
    xcb-plugin-that-cannot-load)
        qt_lines=$(grep -c '^qt\.qpa' "$work/$title.err" || true)
        grep -q '^qt\.qpa\.plugin: Could not load the Qt platform plugin "xcb"' "$work/$title.err" ||
            problems+=("Qt's own line about the plugin did not come through") ;;
    esac
    local lines
    lines=$(($(wc -l <"$work/$title.err") - server_lines - qt_lines))
    [ "$status" -eq 1 ] || problems+=("status $status, not 1")
    [ "$lines" -ge 1 ] && [ "$lines" -le 3 ] || problems+=("$lines lines on stderr, not 1 to 3")
    sed -n "$((server_lines + 1))p" "$work/$title.err" | grep -qF "druv: cannot open its window: $expected" ||
        problems+=("the first line does not say: $expected")
    grep -q 'QT_QPA_PLATFORM' "$work/$title.err" || problems+=("no word of QT_QPA_PLATFORM")
    [ -z "$(find "$work/$title" -name 'core*')" ] || problems+=("a core file was written")
    if [ ${#problems[@]} -eq 0 ]; then
        echo "ok: $title"
    else
        echo "FAIL: $title: ${problems[*]}"
        sed 's/^/    /' "$work/$title.err"
        failures=$((failures + 1))
    fi
}

check no-display-at-all "no graphical display was found."
# A display number that no server holds: X servers keep a lock file and a socket for theirs.
silent=
for _ in $(seq 50); do
    number=$((1000 + (RANDOM * 32768 + RANDOM) % 30000))
    [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ] || { silent=$number; break; }
done
[ -n "$silent" ] || fail "every display number tried is held by a server"
check display-that-does-not-answer "the display \":$silent\" did not answer." DISPLAY=":$silent"
check platform-that-does-not-exist 'there is no Qt platform "nonsense"; this Qt has ' \
    QT_QPA_PLATFORM=nonsense
check x11-without-a-display "no graphical display was found." QT_QPA_PLATFORM=xcb
check x11-with-an-option-without-a-display "no graphical display was found." \
    QT_QPA_PLATFORM=xcb:nomitshm

# A server of our own that lets in only the holders of its cookie, which the game lacks.
mkdir -p "$work/server"
start_xvfb "$work/server" 320x240x24 || fail "Xvfb did not start"
check display-that-refuses-us "the display \"$DISPLAY\" refused the connection" \
    DISPLAY="$DISPLAY" XAUTHORITY=/dev/null
# The same server, the game holding its cookie, and a library of Qt's xcb plugin that the loader
# cannot load; the game itself does not need it.
mkdir -p "$work/broken"
: >"$work/broken/libxcb-icccm.so.4"
check xcb-plugin-that-cannot-load 'the Qt platform plugin "xcb" could not be loaded' \
    DISPLAY="$DISPLAY" XAUTHORITY="$XAUTHORITY" LD_LIBRARY_PATH="$work/broken" QT_QPA_PLATFORM=xcb

[ "$failures" -eq 0 ] || exit 1
