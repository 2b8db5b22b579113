#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Every source, script, build and template file must say, near its top, who holds its copyright
# and under which licence it is. Pictures, the licence text, the Debian copyright and changelog
# (formats with no room for comments) and the prose documents are not checked.
# usage: spdx_test.sh SOURCE_DIR
set -euo pipefail

src=$1
cd "$src"

if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # The files a clone gets; one deleted but not yet committed is gone already.
    mapfile -d '' files < <(git ls-files -z --cached)
elif [ -f CMakeLists.txt ] && [ -d packaging ]; then
    mapfile -d '' files < <(find . -path ./.git -prune -o -path './build*' -prune -o -type f \
        -printf '%P\0' | LC_ALL=C sort -z)
else
    echo "FAIL: $src is neither a git checkout nor the top of the source tree" >&2
    exit 1
fi

checked() {
    case "$1" in
    *.cpp | *.h | *.c | *.hpp | *.in | *.sh | *.cmake | *.py | *.supp) return 0 ;;
    CMakeLists.txt | */CMakeLists.txt | build.sh | .ci/run | */lintian-overrides) return 0 ;;
    esac
    return 1
}

# The metadata that AppStream reads is CC0; everything else is the game's own licence.
licences='GPL-3.0-or-later|CC0-1.0'

status=0
count=0
for f in "${files[@]}"; do
    [ -f "$f" ] && checked "$f" || continue
    count=$((count + 1))
    head=$(head -n 12 "$f")
    missing=()
    grep -Eq 'SPDX-FileCopyrightText: [0-9]{4}' <<<"$head" || missing+=(SPDX-FileCopyrightText)
    grep -Eq "SPDX-License-Identifier: ($licences)\b" <<<"$head" || missing+=(SPDX-License-Identifier)
    if [ ${#missing[@]} -gt 0 ]; then
        echo "FAIL: $f lacks ${missing[*]}" >&2
        status=1
    fi
done
[ "$count" -gt 0 ] || {
    echo "FAIL: found no file to check in $src" >&2
    exit 1
}
echo "$count files checked"
exit $status
