#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the Debian package twice, from two fresh copies of the source in two unlike folders, the
# way two builders of the same commit would, and checks that both packages are the same bytes.
# The second builder differs in every way that must not matter: the folder names and depth, a
# build folder outside the source instead of inside it, the source files' time stamps, the umask,
# the time zone and the locale.
# usage: reproducible_test.sh SOURCE_DIR CMAKE CPACK GENERATOR CXX_COMPILER JOBS DIFFOSCOPE
set -euo pipefail

src=$1
cmake=$2
cpack=$3
generator=$4
cxx=$5
jobs=$6
diffoscope=$7

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

is_git=false
git -C "$src" rev-parse --is-inside-work-tree >/dev/null 2>&1 && is_git=true

# The files git would put in a clone, as they stand in the working tree, so that a change not yet
# committed is tested too; outside git, the source folder without its build folders.
source_tar() {
    if $is_git; then
        (cd "$src" && git ls-files -z --cached --others --exclude-standard |
            while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
            tar --null -T - -c)
    else
        tar -C "$src" --exclude='./build*' --exclude=./.git -c .
    fi
}

# What the package's time stamps come from: the last commit, or outside git the latest entry of
# the changelog, as Debian's own builds do.
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    if $is_git; then
        SOURCE_DATE_EPOCH=$(git -C "$src" log -1 --format=%ct)
    else
        SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$src/packaging/debian/changelog" -S Timestamp)
    fi
fi
export SOURCE_DATE_EPOCH

# build NAME SOURCE_FOLDER BUILD_FOLDER TAR_OPTIONS...
# copies the source there, builds and packages it into $tmp/NAME.deb
build() {
    local name=$1 where=$2 binary=$3
    shift 3
    mkdir -p "$where"
    source_tar | tar -x -C "$where" "$@"
    local log=$tmp/$name.log
    if ! {
        "$cmake" -S "$where" -B "$binary" -G "$generator" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DBUILD_TESTING=OFF -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON -DCMAKE_CXX_COMPILER="$cxx" &&
            "$cmake" --build "$binary" --target package-files --parallel "$jobs" &&
            "$cpack" --config "$binary/CPackConfig.cmake" -G DEB -B "$where/out"
    } >"$log" 2>&1; then
        tail -n 40 "$log" >&2
        echo "FAIL: the $name build did not make a package (log above)" >&2
        exit 1
    fi
    local debs=("$where"/out/*.deb)
    [ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || {
        echo "FAIL: the $name build made ${#debs[@]} packages: ${debs[*]}" >&2
        exit 1
    }
    cp "${debs[0]}" "$tmp/$name.deb"
}

start=$SECONDS
(umask 022 && TZ=UTC LC_ALL=C build first "$tmp/a/druv" "$tmp/a/druv/build")
# Built outside its source, elsewhere; -m: the files get the time of copying, as in a new clone.
(umask 077 && TZ=EST+5 LC_ALL=C.UTF-8 build second "$tmp/second-builder/in/a/deeper/folder/druv" \
    "$tmp/second-builder/out-of-tree" -m)
echo "two builds in $((SECONDS - start)) s, SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH"

if cmp -s "$tmp/first.deb" "$tmp/second.deb"; then
    echo "identical: $(sha256sum <"$tmp/first.deb" | cut -d' ' -f1)"
    exit 0
fi

echo "FAIL: the two packages differ; diffoscope says where:" >&2
"$diffoscope" --text - --text-color never --max-text-report-size 200000 \
    "$tmp/first.deb" "$tmp/second.deb" >&2 || true
exit 1
