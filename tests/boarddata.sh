# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
#
# Sourced by the end-to-end tests: the board as designed, read from board.tsv beside this file,
# so that no script keeps a figure of the layout of its own.

board_tsv=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/board.tsv

# board_rows KIND FIELD...: the named fields of every row of KIND, in the table's order, one row
# a line, separated by tabs. KIND "*" takes every row. Fails, status 2, for a field the table
# does not have or a control or square of the board that two rows claim.
board_rows() {
    local kind=$1
    shift
    awk -F'\t' -v OFS='\t' -v kind="$kind" -v fields="$*" '
        /^#/ || NF == 0 { next }
        !header {
            for (i = 1; i <= NF; ++i) column[$i] = i
            n = split(fields, want, " ")
            for (j = 1; j <= n; ++j)
                if (!(want[j] in column)) { print "board.tsv has no field " want[j] >"/dev/stderr"; broken = 1; exit 2 }
            header = 1
            next
        }
        # A row written twice would count its control twice, or hide the one it was copied over.
        {
            claims[1] = "control " $(column["control"])
            claims[2] = $(column["kind"]) == "cell" ? "square " $(column["row"]) "," $(column["column"]) : ""
            for (c = 1; c <= 2; ++c) {
                if (claims[c] == "") continue
                if (claims[c] in claimed) {
                    print "board.tsv:" FNR ": " claims[c] " again, first on line " claimed[claims[c]] >"/dev/stderr"
                    broken = 1
                    exit 2
                }
                claimed[claims[c]] = FNR
            }
        }
        kind == "*" || $1 == kind {
            line = ""
            for (j = 1; j <= n; ++j) line = line (j > 1 ? OFS : "") $(column[want[j]])
            out[++lines] = line
        }
        # Nothing of a broken table, so that no caller reads on with part of it.
        END { if (!broken) for (i = 1; i <= lines; ++i) print out[i] }' "$board_tsv"
}

# board_field CONTROL FIELD: one field of the row of CONTROL; fails for a control the table
# does not hold.
board_field() {
    local value
    value=$(board_rows "*" control "$2" | awk -F'\t' -v c="$1" '$1 == c { print $2; found = 1 } END { exit !found }') ||
        { echo "board.tsv has no control $1" >&2; return 1; }
    printf '%s\n' "$value"
}

# srgb RRGGBB: "srgb(r,g,b)", as ImageMagick names a pixel, of a colour as the table gives it.
srgb() { printf 'srgb(%d,%d,%d)' "0x${1:0:2}" "0x${1:2:2}" "0x${1:4:2}"; }

# board_rect CONTROL: "left top width height" of CONTROL.
board_rect() {
    board_rows "*" control left top width height |
        awk -F'\t' -v c="$1" '$1 == c { print $2, $3, $4, $5; found = 1 } END { exit !found }' ||
        { echo "board.tsv has no control $1" >&2; return 1; }
}

# board_cell CONTROL: "row column" of a board button.
board_cell() {
    board_rows cell control row column |
        awk -F'\t' -v c="$1" '$1 == c { print $2, $3; found = 1 } END { exit !found }' ||
        { echo "board.tsv has no cell $1" >&2; return 1; }
}

# board_pairs: "name<TAB>symbol" for every pair, in the order of the symbols on the board.
board_pairs() {
    board_rows cell control code role | awk -F'\t' -v OFS='\t' '
        { control[NR] = $1; code[NR] = $2; role[NR] = $3 }
        END {
            for (i = 1; i <= NR; ++i) {
                if (role[i] != "symbol") continue
                for (j = 1; j <= NR; ++j)
                    if (role[j] == "name" && code[j] == code[i]) print control[j], control[i]
            }
        }'
}

# board_grid: sets grid_rows, grid_columns and the cells' pitch, pitch_x and pitch_y.
# shellcheck disable=SC2034 # for the scripts that source this
board_grid() {
    read -r grid_rows grid_columns pitch_x pitch_y < <(board_rows cell row column left top | awk -F'\t' '
        { if ($1 + 1 > rows) rows = $1 + 1; if ($2 + 1 > columns) columns = $2 + 1
          if ($1 == 0 && $2 == 0) { x0 = $3; y0 = $4 }
          if ($1 == 0 && $2 == 1) x1 = $3; if ($1 == 1 && $2 == 0) y1 = $4 }
        END { print rows, columns, x1 - x0, y1 - y0 }')
}
