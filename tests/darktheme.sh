#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Starts the real game as a KDE Plasma session with Breeze Dark would, on an Xvfb of its own, and
# checks on the screen that every caption on the board reads on its light face: a contrast of at
# least 4.5 : 1, with the board's cells taken from board.tsv.
#   darktheme.sh GAME
set -eEuo pipefail

game=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# shellcheck source=session.sh
. "$here/session.sh"
# shellcheck source=boarddata.sh
. "$here/boarddata.sh"
open_session game_pid xvfb_pid
on_fail() { keep_shot darktheme; }

require_session_bus || exit 1
start_xvfb "$work" 1024x768x24 || fail "Xvfb did not start"

# Breeze Dark's colours, as Plasma writes them; Qt's KDE theme reads them from here. The
# window's is the one the label takes.
theme_window=32,35,38
mkdir -p "$work/home" "$work/config"
cat >"$work/config/kdeglobals" <<EOF
[Colors:Button]
BackgroundNormal=49,54,59
ForegroundNormal=252,252,252

[Colors:View]
BackgroundNormal=27,30,32
ForegroundNormal=252,252,252

[Colors:Window]
BackgroundNormal=$theme_window
ForegroundNormal=252,252,252
EOF

env HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_CURRENT_DESKTOP=KDE \
    KDE_FULL_SESSION=true KDE_SESSION_VERSION=5 QT_QPA_PLATFORM=xcb \
    "$game" >"$work/game.log" 2>&1 &
game_pid=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --name '^D\.R\.U\.V\. By:Sorvan$' | head -n1) ||
    fail "no game window appeared: $(cat "$work/game.log")"

# Each cell without a picture, as left top width height, from the board as designed.
board_rows cell control picture left top width height |
    awk -F'\t' '$2 == "-" { print $1, $3, $4, $5, $6 }' >"$work/cells"
[ "$(wc -l <"$work/cells")" -eq 71 ] || fail "board.tsv gave $(wc -l <"$work/cells") plain cells, not 71"
# The board's face colour, which every plain cell has.
faces=$(board_rows cell picture fill | awk -F'\t' '$1 == "-" { print $2 }' | sort -u)
[ "$(wc -l <<<"$faces")" -eq 1 ] || fail "board.tsv gives the plain cells more than one fill: $faces"
face_hex=${faces^^}
face_rgb=$((16#${face_hex:0:2})),$((16#${face_hex:2:2})),$((16#${face_hex:4:2}))
label_hex=$(IFS=, && printf '%02X%02X%02X' $theme_window)
# The part of the window that the cells cover, whose captions are judged below.
board_size=$(awk '{ if ($2 + $4 > w) w = $2 + $4; if ($3 + $5 > h) h = $3 + $5 } END { print w "x" h }' \
    "$work/cells")

# The dark theme must show (the label's background takes the theme's window colour), and the
# board must be drawn: the face colour stands just inside the first plain cell's frame.
read -r _ left top _ _ < <(head -n1 "$work/cells")
read -r label_left label_top _ label_height < <(board_rect Label1)
label_x=$((label_left + 2)) label_y=$((label_top + label_height - 2))
# The bound only guards against a hang; a busy machine may need it all.
deadline=$((SECONDS + 60))
while [ "$SECONDS" -lt "$deadline" ]; do
    shoot_window "$window"
    face=$(convert "$work/shot.png" -format "%[hex:p{$((left + 4)),$((top + 4))}]" info:)
    label=$(convert "$work/shot.png" -format "%[hex:p{$label_x,$label_y}]" info:)
    [ "${face:0:6}" = "$face_hex" ] && [ "${label:0:6}" = "$label_hex" ] && break
    sleep 0.05
done
[ "${face:0:6}" = "$face_hex" ] || fail "the board's faces are not drawn in $face_hex (saw $face)"
[ "${label:0:6}" = "$label_hex" ] ||
    fail "the game did not take Breeze Dark's colours (the label's background is $label)"

# For each cell, inside its frame and focus mark: the pixel that differs most from the face, by
# WCAG 2's contrast ratio. A caption below 4.5 : 1 is a failure.
convert "$work/shot.png" -crop "$board_size+0+0" +repage -depth 8 txt:- |
    awk -v cells="$work/cells" -v face_rgb="$face_rgb" '
        function linear(c) { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ^ 2.4 }
        function luminance(r, g, b) { return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b) }
        BEGIN {
            while ((getline line < cells) > 0) {
                split(line, f, " ")
                n++; name[n] = f[1]
                for (x = f[2] + 4; x <= f[2] + f[4] - 5; ++x)
                    for (y = f[3] + 4; y <= f[3] + f[5] - 5; ++y)
                        owner[x "," y] = n
                best[n] = 1
            }
            split(face_rgb, c, ",")
            face = luminance(c[1], c[2], c[3])
        }
        /^[0-9]/ {
            at = substr($1, 1, length($1) - 1)
            if (!(at in owner)) next
            i = owner[at]
            gsub(/[()]/, "", $2); split($2, rgb, ",")
            l = luminance(rgb[1], rgb[2], rgb[3])
            ratio = l > face ? (l + 0.05) / (face + 0.05) : (face + 0.05) / (l + 0.05)
            if (ratio > best[i])
                best[i] = ratio
        }
        END {
            for (i = 1; i <= n; ++i)
                if (best[i] < 4.5) { bad = bad sprintf(" %s %.2f", name[i], best[i]); ++count }
            if (count) { print count " captions below 4.5 : 1:" bad; exit 1 }
        }' >"$work/verdict" || fail "$(cat "$work/verdict")"

kill -0 "$game_pid" 2>/dev/null || fail "the game ended: $(cat "$work/game.log")"
echo "ok: every caption reads on its face under Breeze Dark"
