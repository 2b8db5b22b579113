#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the Debian packages from a fresh copy of the source (source_copy.sh) in WORK/druv;
# dpkg-buildpackage leaves the packages in WORK.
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

bash "$(dirname "${BASH_SOURCE[0]}")/source_copy.sh" "$src" "$work" "${tar_options[@]}"

log=$work/build.log
if ! (cd "$work/druv" && dpkg-buildpackage "$@") >"$log" 2>&1; then
    tail -n 60 "$log" >&2
    echo "FAIL: dpkg-buildpackage $* did not build (the end of its log above)" >&2
    exit 1
fi
