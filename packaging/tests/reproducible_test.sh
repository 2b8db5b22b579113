#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the binary packages twice with dpkg-buildpackage, from two fresh copies of the source in
# two unlike folders, the way two builders of the same version would, and checks that every
# package is the same bytes. The second builder differs in every way that must not matter: the
# folder names and depth, the source files' time stamps, the umask, the time zone, the locale
# and the number of jobs. diffoscope only explains a difference; the verdict is cmp's.
# usage: reproducible_test.sh SOURCE_DIR JOBS DIFFOSCOPE
set -euo pipefail

src=$1
jobs=$2
diffoscope=$3
here=$(dirname "${BASH_SOURCE[0]}")

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

start=$SECONDS
# Side by side: neither build sees the other's folders.
(umask 022 && TZ=UTC LC_ALL=C DEB_BUILD_OPTIONS="nocheck parallel=$jobs" \
    bash "$here/debian_build.sh" "$src" "$tmp/a" -- -us -uc -b) &
first_build=$!
# -m: the files get the time of copying, as in a new clone.
(umask 077 && TZ=EST+5 LC_ALL=C.UTF-8 DEB_BUILD_OPTIONS="nocheck parallel=$((jobs > 1 ? jobs - 1 : 2))" \
    bash "$here/debian_build.sh" "$src" "$tmp/second-builder/in/a/deeper/folder" -m -- -us -uc -b) &
second_build=$!
built=true
wait $first_build || built=false
wait $second_build || built=false
$built || exit 1
echo "two builds in $((SECONDS - start)) s"

first=$(cd "$tmp/a" && ls -- *.deb)
second=$(cd "$tmp/second-builder/in/a/deeper/folder" && ls -- *.deb)
if [ "$first" != "$second" ]; then
    echo "FAIL: the two builds made different packages:"$'\n'"$first"$'\n'"and"$'\n'"$second" >&2
    exit 1
fi
[ -n "$first" ] || { echo "FAIL: the builds made no package" >&2 && exit 1; }
status=0
for deb in $first; do
    if cmp -s "$tmp/a/$deb" "$tmp/second-builder/in/a/deeper/folder/$deb"; then
        echo "identical: $deb $(sha256sum <"$tmp/a/$deb" | cut -d' ' -f1)"
    else
        echo "FAIL: the two builds of $deb differ; diffoscope says where:" >&2
        "$diffoscope" --text - --text-color never --max-text-report-size 200000 \
            "$tmp/a/$deb" "$tmp/second-builder/in/a/deeper/folder/$deb" >&2 || true
        status=1
    fi
done
exit $status
