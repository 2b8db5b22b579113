#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the Debian packages from a fresh copy of the source, as a builder with a clean checkout
# would: the files git would put in a clone, as they stand in the working tree (so that a change
# not yet committed is built too), or outside git the source folder without its build folders.
# The copy goes to WORK/druv, and dpkg-buildpackage leaves the packages in WORK.
# usage: debian_build.sh SOURCE_DIR WORK [TAR_OPTION...] -- DPKG_BUILDPACKAGE_OPTION...
set -euo pipefail

src=$1
work=$2
shift 2
tar_options=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
    tar_options+=("$1")
    shift
done
[ "${1:-}" = -- ] && shift

mkdir -p "$work/druv"
if git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    (cd "$src" && git ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
        tar --null -T - -c)
else
    tar -C "$src" --exclude='./build*' --exclude=./.git --exclude='./obj-*' -c .
fi | tar -x -C "$work/druv" "${tar_options[@]}"

log=$work/build.log
if ! (cd "$work/druv" && dpkg-buildpackage "$@") >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "FAIL: dpkg-buildpackage $* did not build (the end of its log above)" >&2
    exit 1
fi
