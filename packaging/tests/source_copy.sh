#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Copies the source as a builder with a clean checkout has it: the files git would put in a
# clone, as they stand in the working tree (so that a change not yet committed is built too), or
# outside git the source folder without its build folders. The copy goes to DEST/druv.
# usage: source_copy.sh SOURCE_DIR DEST [TAR_OPTION...]
set -euo pipefail

src=$1
dest=$2
shift 2

mkdir -p "$dest/druv"
if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$src" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
        tar --null -T - -c)
else
    tar -C "$src" --exclude='./build*' --exclude=./.git --exclude='./obj-*' -c .
fi | tar -x -C "$dest/druv" "$@"
