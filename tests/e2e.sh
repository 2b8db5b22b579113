#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

# Drives the real game under an Xvfb of its own, as a user would, and judges the screen. Where
# things stand on the board comes from the tests' own board.tsv.
#   e2e.sh CASE GAME WMCLOSE PICTURE PICTURE@2x DESKTOP-ENTRY ENVWATCH PYTHON
# CASE: mouse | keyboard | mouse-200 | whole-game | whole-game-without-a-bus | close-during-about
#       | launched: under ENVWATCH, the library that watches the environment
#       | mixed-input: a seeded game of fast clicks and keys in bursts, planned by PYTHON and
#         judged after each burst against mixedinput.py's model; DRUV_MIXED_INPUT_SEED replays a seed
#       | mixed-input-PART-of-PARTS: only that part of the game's bursts, as mixedinput.py plans it
#       | held-return | held-space: a key held down until the server repeats it
set -eEuo pipefail

case_name=$1 game=$2 wmclose=$3 picture=$4 picture2x=$5 desktop_entry=$6 envwatch=$7 python=$8

# shellcheck source=session.sh
. "$(dirname "${BASH_SOURCE[0]}")/session.sh"
# shellcheck source=boarddata.sh
. "$(dirname "${BASH_SOURCE[0]}")/boarddata.sh"
open_session game_pid xev_pid xvfb_pid
on_fail() { keep_shot "e2e-$case_name"; }

# As under a kiosk's startx or ssh -X, which have no session bus; every other case has one.
if [ "$case_name" = whole-game-without-a-bus ]; then
    unset DBUS_SESSION_BUS_ADDRESS
else
    require_session_bus || exit 1
fi
xvfb_args=()
# The plan's keys are strokes; on a busy machine xdotool can be held up between a press and its
# release for longer than the server's auto-repeat delay, and the stroke would become a held
# key. Here the delay is the longest the server takes.
[[ $case_name == mixed-input* ]] && xvfb_args=(-ardelay 65535)
start_display() { start_xvfb "$work" 2400x1400x24 "${xvfb_args[@]}" || fail "Xvfb did not start"; }

scale=1
ref_size=
board_grid

# The picture the board lies over, at the density the game runs at.
use_picture() {
    local width
    width=$(identify -format %w "$1")
    # Decoded once; only the rows of the board are ever compared.
    ref_size=${width}x$((grid_rows * pitch_y * scale))
    convert "$1" -crop "$ref_size+0+0" +repage "$work/ref.miff"
}

# The game runs with a home, XDG folders, temporary folder and working folder of its own, all
# empty.
start_game() {
    mkdir -p "$work/home" "$work/cwd" "$work/tmp" "$work/xdg/config" "$work/xdg/data" \
        "$work/xdg/cache" "$work/xdg/state" "$work/xdg/runtime"
    chmod 700 "$work/xdg/runtime"
    (cd "$work/cwd" && exec env HOME="$work/home" TMPDIR="$work/tmp" \
        XDG_CONFIG_HOME="$work/xdg/config" XDG_DATA_HOME="$work/xdg/data" \
        XDG_CACHE_HOME="$work/xdg/cache" XDG_STATE_HOME="$work/xdg/state" \
        XDG_RUNTIME_DIR="$work/xdg/runtime" "$@" "$game") >"$work/game.log" 2>&1 &
    game_pid=$!
    window=$(timeout 60 xdotool search --sync --onlyvisible --name '^D\.R\.U\.V\. By:Sorvan$' | head -n1) ||
        fail "no game window appeared: $(cat "$work/game.log")"
    local key value
    origin_x='' origin_y=''
    while IFS='=' read -r key value; do
        case $key in
        X) origin_x=$value ;;
        Y) origin_y=$value ;;
        esac
    done < <(xdotool getwindowgeometry --shell "$window")
    [[ $origin_x =~ ^[0-9]+$ && $origin_y =~ ^[0-9]+$ ]] ||
        fail "xdotool gave no position for the window: '$origin_x' '$origin_y'"
    # --sync waits for the focus for ever, and a window that went away meanwhile never takes it.
    timeout 60 xdotool windowfocus --sync "$window" || fail "the game's window took no focus"
    wait_for_board "$(board b)" "the board did not come up whole"
}

# Clicks the middle of each control named, in order, in one go: the server queues the clicks
# and the game takes them one after the other, as it would a quick player's.
click_controls() {
    local moves=() control left top width height
    for control in "$@"; do
        read -r left top width height < <(board_rect "$control") || fail "no control $control"
        moves+=(mousemove $((origin_x + scale * (left + width / 2)))
            $((origin_y + scale * (top + height / 2))) mousedown 1 mouseup 1)
    done
    xdotool "${moves[@]}"
}

# The window's own pixels: on a server with no window manager nothing lies over it.
shoot() { shoot_window "$window"; }

# One line a grid row, one figure a cell: the root-mean-square difference (0..1) between the
# cell's inside on screen and the same part of the picture. The frames of the neighbours are
# left out, and so is what lies past the picture's right edge (the last column runs beyond it).
cell_differences() {
    convert "$work/shot.png" -alpha off "$work/ref.miff" -compose difference -composite \
        -crop "$ref_size+0+0" +repage -evaluate pow 2 \
        -crop "$((pitch_x * scale))x$((pitch_y * scale))" +repage \
        -shave "$((4 * scale))x$((4 * scale))" -format '%[mean] %[fx:QuantumRange]\n' info: |
        awk -v columns="$grid_columns" '
            { printf "%s%.4f", NR % columns == 1 ? "" : " ", sqrt($1 / $2) }
            NR % columns == 0 { print "" }'
}

# What the board should show, one letter a cell in grid order: h a hole that shows the picture,
# b a button. All FILL, except for the controls given as control letter.
board() {
    local fill=$1 cells row column at
    shift
    cells=$(printf "$fill%.0s" $(seq $((grid_rows * grid_columns))))
    while [ $# -ge 2 ]; do
        read -r row column < <(board_cell "$1") || fail "no cell $1"
        at=$((grid_columns * row + column))
        cells=${cells:0:at}$2${cells:at+1}
        shift 2
    done
    echo "$cells"
}

# Prints the cells that do not look as expected; fails when there are any.
misfits() {
    awk -v want="$1" -v rows="$grid_rows" '
        {
            for (c = 1; c <= NF; ++c) {
                kind = substr(want, NF * (NR - 1) + c, 1)
                if (kind == "h" && $c >= 0.03)
                    out = out sprintf("; cell %d,%d shows no picture (difference %s)", NR - 1, c - 1, $c)
                if (kind == "b" && $c <= 0.08)
                    out = out sprintf("; cell %d,%d shows the picture, not a button (difference %s)", NR - 1, c - 1, $c)
            }
        }
        END {
            if (NR != rows)
                out = out sprintf("; %d rows of cells, not %d", NR, rows)
            if (out != "") { print substr(out, 3); exit 1 }
        }'
}

# Waits until the board shows what is expected, and fails with what it showed last when that
# does not come within the time limit, which only guards against a hang.
wait_for_board() {
    local expected=$1 what=$2 deadline=$((SECONDS + 60)) wrong
    while :; do
        shoot
        wrong=$(cell_differences | misfits "$expected") && return 0
        [ "$SECONDS" -lt "$deadline" ] || fail "$what: $wrong"
        # Only so as not to crowd out the game on a busy machine; the limit above is what counts.
        sleep 0.02
    done
}

# Starts xev on the game's window: every key press the window is sent, with the server's time of
# it, in $work/keys.log. Returns once xev hears, so that it misses none of the test's keys; a
# Shift alone, which the game takes no notice of, is what it is first sent.
start_key_log() {
    xev -id "$window" -event keyboard >"$work/keys.log" 2>&1 &
    # shellcheck disable=SC2034 # ended by the EXIT trap that open_session set
    xev_pid=$!
    local deadline=$((SECONDS + 60))
    until grep -q '^KeyPress' "$work/keys.log"; do
        [ "$SECONDS" -lt "$deadline" ] || fail "xev heard no key on the game's window"
        xdotool key shift
        sleep 0.1
    done
    # What it heard before the test's own keys.
    keys_before=$(grep -c '^KeyPress' "$work/keys.log")
}

# The number of key presses the window was sent since start_key_log returned.
keys_sent() { echo $(($(grep -c '^KeyPress' "$work/keys.log") - keys_before)); }

# The last presses the window was sent, one a line: time and key.
last_keys() {
    awk '/^KeyPress event/ { getline; match($0, /time [0-9]+/); t = substr($0, RSTART + 5, RLENGTH - 5)
                             getline; match($0, /keysym 0x[0-9a-f]+, [A-Za-z_0-9]+/)
                             k = substr($0, RSTART, RLENGTH); sub(/.*, /, "", k); print t, k }' \
        "$work/keys.log" | tail -n "$1"
}

# Asks the window to close, as a window manager's close button does, and expects the game to end
# with status 0. With no window manager Qt now and then misses a single request, so it is sent
# again each second until the game has gone.
close_and_expect_exit_zero() {
    local status=0 deadline=$((SECONDS + 60)) next=$SECONDS
    while kill -0 "$game_pid" 2>/dev/null && [ "$SECONDS" -lt "$deadline" ]; do
        if [ "$SECONDS" -ge "$next" ]; then
            "$wmclose" "$window" 2>/dev/null || true
            next=$((SECONDS + 1))
        fi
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
    # The window says which program it is as the desktop entry expects, so that docks and
    # task bars put the running game under the menu's entry.
    wanted=$(sed -n 's/^StartupWMClass=//p' "$desktop_entry")
    [ -n "$wanted" ] || fail "$desktop_entry names no StartupWMClass"
    class=$(xprop -id "$window" WM_CLASS | sed -nE 's/^WM_CLASS\(STRING\) = "[^"]*", "([^"]*)"$/\1/p')
    [ "$class" = "$wanted" ] || fail "the window's class is '$class', the desktop entry expects '$wanted'"
    # Argon, then ar: the two cells become holes, and every other button stays where it was.
    click_controls Argon ar
    wait_for_board "$(board b Argon h ar h)" "Argon and ar did not give way to the picture alone"
    # A miss changes nothing: Helyum, then H, leave both in place, which the match that follows
    # (He, still of Helyum's pair) shows once the game has taken all three clicks.
    click_controls Helyum H He
    wait_for_board "$(board b Argon h ar h Helyum h He h)" \
        "after Helyum, H and He, only Helyum and He were to give way"
    ;;
keyboard)
    use_picture "$picture"
    start_game
    # Focus starts on the first in tab order, Ti; Tab walks on to Titan, Shift+Tab back.
    steps=$(($(board_field Titan tab) - $(board_field Ti tab)))
    [ "$steps" -gt 0 ] || fail "Titan does not follow Ti in the tab order"
    # shellcheck disable=SC2046 # one word of xdotool's per step
    xdotool $(printf 'key Tab %.0s' $(seq "$steps")) key space
    # shellcheck disable=SC2046
    xdotool $(printf 'key shift+Tab %.0s' $(seq "$steps")) key Return
    wait_for_board "$(board b Ti h Titan h)" "Ti and Titan did not give way to the picture alone"
    ;;
whole-game | whole-game-without-a-bus)
    use_picture "$picture"
    start_game
    # Every pair, name first.
    mapfile -t clicks < <(board_pairs | tr '\t' '\n')
    [ ${#clicks[@]} -eq $((grid_rows * grid_columns)) ] ||
        fail "the board's pairs name ${#clicks[@]} buttons, not $((grid_rows * grid_columns))"
    click_controls "${clicks[@]}"
    wait_for_board "$(board h)" "the whole picture did not show"
    close_and_expect_exit_zero
    # Nothing it started outlives it: whatever it started carries its home in its environment.
    running=$(for p in /proc/[0-9]*; do
        tr '\0' '\n' <"$p/environ" 2>/dev/null | grep -qxF "HOME=$work/home" &&
            echo "${p#/proc/}: $(tr '\0' ' ' <"$p/cmdline")" && kill "${p#/proc/}"
    done) || true
    [ -z "$running" ] || fail "the game left processes running: $running"
    left=$({ find "$work/home" "$work/cwd" "$work/tmp" -mindepth 1; find "$work/xdg" -mindepth 2; } | head -n 20)
    [ -z "$left" ] || fail "the game left files behind: $left"
    ;;
launched)
    [ -f "$envwatch" ] || fail "the case needs the environment watcher"
    use_picture "$picture"
    # Preloaded, the watcher comes before the sanitizers' runtime in the sanitizer build.
    start_game DESKTOP_STARTUP_ID=druv-e2e_TIME0 XDG_ACTIVATION_TOKEN=druv-e2e \
        LD_PRELOAD="$envwatch" DRUV_ENVWATCH_LOG="$work/env.log" \
        DRUV_ENVWATCH_UNREAD="DESKTOP_STARTUP_ID XDG_ACTIVATION_TOKEN" \
        ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0"
    click_controls Argon ar
    wait_for_board "$(board b Argon h ar h)" "Argon and ar did not give way to the picture alone"
    close_and_expect_exit_zero
    unsafe=$(grep '^unsafe' "$work/env.log" 2>/dev/null || true)
    [ -z "$unsafe" ] || fail "the environment changed under a running thread: $unsafe"
    # The watcher must have seen Qt take the launcher's token while a thread ran, or it proves
    # nothing.
    grep -qE '^safe removes-(last|and-moves) DESKTOP_STARTUP_ID$' "$work/env.log" 2>/dev/null ||
        fail "no removal of DESKTOP_STARTUP_ID was seen while a thread ran: $(cat "$work/env.log" 2>/dev/null)"
    ;;
mixed-input | mixed-input-*-of-*)
    [ -x "$python" ] || fail "the case needs a Python"
    seed=${DRUV_MIXED_INPUT_SEED:-11}
    part=()
    [[ $case_name =~ ^mixed-input-([0-9]+)-of-([0-9]+)$ ]] && part=("${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}")
    here=$(dirname "${BASH_SOURCE[0]}")
    "$python" "$here/mixedinput.py" "$board_tsv" "$seed" "${part[@]}" >"$work/plan" ||
        fail "no plan for seed $seed ${part[*]}"
    use_picture "$picture"
    start_game
    start_key_log
    bursts=0 planned_keys=0 delay=12
    while read -r what rest; do
        case $what in
        burst)
            bursts=$((bursts + 1)) burst=$rest
            read -ra words <<<"$rest"
            args=()
            for ((i = 0; i < ${#words[@]}; i += 2)); do
                if [ "${words[i]}" = click ]; then
                    read -r left top width height < <(board_rect "${words[i + 1]}")
                    args+=(mousemove $((origin_x + left + width / 2)) $((origin_y + top + height / 2))
                        mousedown 1 mouseup 1)
                elif [ "${words[i]}" = delay ]; then
                    delay=${words[i + 1]}
                else
                    args+=(key --delay "$delay" "${words[i + 1]}")
                    # Shift+Tab is two presses, Shift's and Tab's.
                    planned_keys=$((planned_keys + 1))
                    [[ ${words[i + 1]} == shift+* ]] && planned_keys=$((planned_keys + 1))
                fi
            done
            xdotool "${args[@]}"
            ;;
        board)
            if ! wrong=$(wait_for_board "$rest" "after burst $bursts of seed $seed ($burst)" 2>&1); then
                echo "$wrong" >&2
                echo "the last 40 key presses the window was sent, of $(keys_sent) ($planned_keys planned so far):" >&2
                last_keys 40 >&2
                exit 1
            fi
            ;;
        esac
    done <"$work/plan"
    # The game was sent every key of the plan, each once: no stroke was lost or repeated on the
    # way. xev hears them beside the game, so it may still be writing the last.
    deadline=$((SECONDS + 60))
    until [ "$(keys_sent)" -ge "$planned_keys" ] || [ "$SECONDS" -ge "$deadline" ]; do
        sleep 0.05
    done
    [ "$(keys_sent)" -eq "$planned_keys" ] ||
        fail "the window was sent $(keys_sent) key presses, the plan has $planned_keys"
    ;;
held-return | held-space)
    use_picture "$picture"
    start_game
    start_key_log
    key=${case_name#held-}
    [ "$key" = return ] && key=Return
    # Ti has the focus at the start. The pair before it in the tab order goes first, so that the
    # focus leaves a matched Ti for the name after it; Titan is selected by the keyboard, and the
    # focus walked back to Ti.
    [ "$(board_field Ti tab)" -eq 0 ] || fail "Ti is not first in the tab order"
    next=$(board_rows cell control tab | sort -t$'\t' -k2,2n | sed -n 2p | cut -f1)
    after=$(board_rows cell control tab | sort -t$'\t' -k2,2n | sed -n 3p | cut -f1)
    [ "$(board_field "$next" role)" = symbol ] && [ "$(board_field "$after" role)" = name ] ||
        fail "the tab order does not run Ti, a symbol, a name"
    first_name=$(board_pairs | awk -F'\t' -v s="$next" '$2 == s { print $1 }')
    after_symbol=$(board_pairs | awk -F'\t' -v n="$after" '$1 == n { print $2 }')
    click_controls "$first_name" "$next" Titan
    steps=0
    while IFS=$'\t' read -r control tab; do
        [ "$tab" -gt 0 ] && [ "$tab" -lt "$(board_field Titan tab)" ] && [ "$control" != "$next" ] &&
            steps=$((steps + 1))
    done < <(board_rows cell control tab)
    back=()
    for ((k = 0; k <= steps; ++k)); do back+=(key shift+Tab); done
    xdotool key space "${back[@]}"
    # Held until the server has repeated it 25 times, each a chance for a repeat to be taken for
    # a new stroke. Space is one press, each Shift+Tab two; then the held key's own press.
    presses=$((1 + 2 * (steps + 1) + 1 + 25))
    xdotool keydown "$key"
    deadline=$((SECONDS + 60))
    until [ "$(keys_sent)" -ge "$presses" ] || [ "$SECONDS" -ge "$deadline" ]; do
        sleep 0.05
    done
    xdotool keyup "$key"
    [ "$(keys_sent)" -ge "$presses" ] || fail "the server did not repeat the held $key: $(last_keys 5)"
    # A held key is one activation: Ti and Titan go, and the name that takes the focus after
    # them is not selected, so its symbol stays. Helyum and He, played last, show when the game
    # has taken all that came before.
    click_controls "$after_symbol" Helyum He
    wait_for_board "$(board b "$first_name" h "$next" h Ti h Titan h Helyum h He h)" \
        "a held $key did more than one activation"
    ;;
close-during-about)
    use_picture "$picture"
    start_game
    click_controls Helyum # a name is selected: closing must not care
    click_controls "Hakkında"
    timeout 60 xdotool search --sync --onlyvisible --name '^Hakk' >/dev/null ||
        fail "the About box did not open"
    close_and_expect_exit_zero
    ;;
*)
    fail "unknown case $case_name"
    ;;
esac
echo "ok: $case_name"
