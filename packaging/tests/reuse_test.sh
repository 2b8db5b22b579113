#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Every file of the source says who holds its copyright and under which licence, as Debian's
# reuse tool checks it: a header, or an entry in .reuse/dep5 for the files that cannot hold one;
# every licence named has its text in LICENSES/, and every text there is named. Besides, which
# reuse does not ask: in source, script, build and template files the two lines stand at the
# top, and the copyright has its year.
# usage: reuse_test.sh SOURCE_DIR REUSE
set -euo pipefail

src=$1
reuse=$2

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cd "$src"
# The files a clone would get, as they stand in the working tree, so that a new file fails before
# it is committed; outside git, the source folder without its build folders.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -d '' listed < <(git ls-files -z --cached --others --exclude-standard)
elif [ -f CMakeLists.txt ] && [ -d packaging ]; then
    mapfile -d '' listed < <(find . -path ./.git -prune -o -path './build*' -prune -o \
        \( -type f -o -type l \) -printf '%P\0')
else
    fail "$src is neither a git checkout nor the top of the source tree"
fi
files=()
for f in "${listed[@]}"; do
    [ -e "$f" ] || [ -L "$f" ] && files+=("$f")
done
[ ${#files[@]} -gt 0 ] || fail "found no file in $src"

# reuse would look at every file in the folder, build folders and all; it gets just these.
mkdir "$tmp/tree"
printf '%s\0' "${files[@]}" | tar --null -T - -c | tar -x -C "$tmp/tree"
# One process: its worker pool needs a writable /dev/shm, which containers and chroots may lack.
if ! "$reuse" --no-multiprocessing --root "$tmp/tree" lint >"$tmp/lint" 2>&1; then
    sed "s|$tmp/tree/||" "$tmp/lint" >&2
    fail "reuse lint finds files without copyright or licence information (above)"
fi

# The tags are spelt in two halves so that reuse, reading this file, does not take them for
# this file's own.
tag=SPDX
status=0
count=0
for f in "${files[@]}"; do
    [ -f "$f" ] && [ ! -L "$f" ] || continue
    case "$f" in
    *.cpp | *.h | *.c | *.in | *.sh | *.cmake | *.py | *.supp) ;;
    CMakeLists.txt | */CMakeLists.txt | .ci/run | */lintian-overrides) ;;
    *) continue ;;
    esac
    count=$((count + 1))
    head=$(head -n 12 "$f")
    grep -Eq "$tag-FileCopyrightText: [0-9]{4} " <<<"$head" ||
        { echo "FAIL: $f has no copyright line with a year at its top" >&2 && status=1; }
    grep -q "$tag-License-Identifier: " <<<"$head" ||
        { echo "FAIL: $f has no licence line at its top" >&2 && status=1; }
done
[ "$count" -gt 0 ] || fail "found no source file in $src"
tail -n 3 "$tmp/lint"
echo "$count source files have their header at the top"
exit $status
