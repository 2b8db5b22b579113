#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the source package and both binary packages with dpkg-buildpackage, as a maintainer
# would (the fast tests run inside, by dh_auto_test), into OUT, and checks what they declare,
# what they carry, and what lintian says of them.
# usage: DRUV_ICON_SIZES="16 32 ..." deb_test.sh SOURCE_DIR OUT APP_ID JOBS
set -euo pipefail

src=$1
out=$2
id=$3
jobs=$4
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=expected_files.sh
source "$here/expected_files.sh"

status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

rm -rf "$out"
start=$SECONDS
# Under a strict umask, which must not reach the packages' modes.
(umask 077 && DEB_BUILD_OPTIONS="parallel=$jobs" bash "$here/debian_build.sh" "$src" "$out" -- -us -uc)
echo "dpkg-buildpackage -us -uc took $((SECONDS - start)) s"
grep -E '^(100% tests passed|[0-9]+% tests passed)' "$out/build.log" ||
    fail "dh_auto_test ran no tests"

version=$(dpkg-parsechangelog -l "$src/debian/changelog" -S Version)
changes=$out/druv_${version}_$(dpkg --print-architecture).changes
[ -f "$changes" ] || { echo "FAIL: no $changes" >&2 && exit 1; }
# What the upload holds: the source, the game, its debug symbols and the site.
arch=$(dpkg --print-architecture)
listed=$(sed -n '/^Files:/,/^[^ ]/s/^ .* //p' "$changes" | LC_ALL=C sort)
expected=$(printf '%s\n' "druv_$version.dsc" "druv_$version.tar.xz" "druv_${version}_$arch.buildinfo" \
    "druv_${version}_$arch.deb" "druv-dbgsym_${version}_$arch.deb" "druv-web_${version}_all.deb" | LC_ALL=C sort)
[ "$listed" = "$expected" ] || fail "the .changes lists"$'\n'"$listed"$'\n'"instead of"$'\n'"$expected"

# Nothing unexplained: every tag lintian still finds, at every level, is overridden in debian/
# with its reason, so it prints nothing.
lintian_out=$(lintian --pedantic -I -E "$changes" 2>&1 | grep -v '^running with root privileges' || true)
if [ -n "$lintian_out" ]; then
    printf '%s\n' "$lintian_out" >&2
    fail "lintian --pedantic -I -E finds the tags above in $changes"
else
    echo "lintian --pedantic -I -E: nothing"
fi

deb=$out/druv_${version}_$(dpkg --print-architecture).deb
web=$out/druv-web_${version}_all.deb
dbgsym=$out/druv-dbgsym_${version}_$(dpkg --print-architecture).deb
tree=$out/tree
mkdir -p "$tree"
dpkg-deb -x "$deb" "$tree/druv"
dpkg-deb -x "$web" "$tree/druv-web"
dpkg-deb -x "$dbgsym" "$tree/druv-dbgsym"

# Same tree as a plain install under /usr, with Debian's own files added.
if ! diff -u <({ expected_files "$id" druv.6.gz | sed 's|^|usr/|'
                 printf '%s\n' usr/share/doc/druv/changelog.gz usr/share/doc/druv/copyright; } | LC_ALL=C sort) \
    <(cd "$tree/druv" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort); then
    fail "druv's contents differ from the expected tree (- expected, + packaged)"
fi
# The site alone, under /usr/share/druv-web, with Debian's own files.
stray=$(cd "$tree/druv-web" && find . ! -type d | sed 's|^\./||' |
    { grep -v -e '^usr/share/druv-web/' -e '^usr/share/doc/druv-web/\(changelog.gz\|copyright\)$' \
        -e '^usr/share/lintian/overrides/druv-web$' || true; })
[ -z "$stray" ] || fail "druv-web holds files outside its site: $stray"
[ -f "$tree/druv-web/usr/share/druv-web/index.html" ] || fail "druv-web has no usr/share/druv-web/index.html"
[ "$(dpkg-deb -f "$web" Architecture)" = all ] || fail "druv-web is not Architecture: all"
grep -q 'fonts-liberation2 (= ' <<<"$(dpkg-deb -f "$web" Built-Using)" ||
    fail "druv-web's Built-Using does not name the fonts it carries a subset of"
grep -q 'fonts-liberation2 (= ' <<<"$(dpkg-deb -f "$deb" Built-Using)" ||
    fail "druv's Built-Using does not name the fonts it embeds a cut of"

# The debug symbols are those of the packaged program.
build_id=$(readelf -n "$tree/druv/usr/games/druv" | sed -n 's/^ *Build ID: //p')
[ -n "$build_id" ] || fail "usr/games/druv has no build id"
[ -f "$tree/druv-dbgsym/usr/lib/debug/.build-id/${build_id:0:2}/${build_id:2}.debug" ] ||
    fail "druv-dbgsym has no debug file for build id $build_id"
readelf -S "$tree/druv/usr/games/druv" | grep -q '\.debug_info' && fail "usr/games/druv is not stripped"

# Folders and programs 755, every other file 644, all root's.
for package in "$deb" "$web" "$dbgsym"; do
    while read -r mode owner _ _ _ name _; do
        case "$mode $name" in
        "drwxr-xr-x "*/ | "-rwxr-xr-x ./usr/games/druv" | "-rw-r--r-- "*[!/] | lrwxrwxrwx*) ;;
        *) fail "$(basename "$package"): $name has mode $mode" ;;
        esac
        [ "$owner" = root/root ] || fail "$(basename "$package"): $name belongs to $owner"
    done < <(dpkg-deb --fsys-tarfile "$package" | tar -tv)
done

# What the game needs at run time: Qt from dpkg-shlibdeps (its absence means the binary was not
# scanned), the Qt whose private API it uses, the fonts the board asks for; the Wayland plugin
# only where there is Wayland.
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 fonts-liberation2 qt6-base-abi; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
grep -q qt6-wayland <<<"$depends" && fail "Depends names qt6-wayland: $depends"
[ "$(dpkg-deb -f "$deb" Recommends)" = qt6-wayland ] || fail "druv does not recommend qt6-wayland"

differences=$(desktop_entry_differences "$tree/druv/usr/share/applications/$id.desktop" "$id" /usr/games/druv) || true
[ -z "$differences" ] || fail "the packaged desktop entry is not the game's:"$'\n'"$differences"

# Compressed without a name or time stamp in the gzip header (flags and mtime all zero).
for gz in "$tree/druv/usr/share/man/man6/druv.6.gz" "$tree/druv/usr/share/doc/druv/changelog.gz"; do
    header=$(od -An -tx1 -j3 -N5 "$gz" | tr -d ' \n')
    [ "$header" = 0000000000 ] || fail "$gz carries a file name or time stamp (header $header)"
done
zcat "$tree/druv/usr/share/doc/druv/changelog.gz" | head -n1 | grep -q "^druv ($version) " ||
    fail "the packaged change log's latest entry is not $version"

# The licence, in Debian's machine-readable form.
copyright=$tree/druv/usr/share/doc/druv/copyright
cmp -s "$copyright" "$src/debian/copyright" || fail "the packaged copyright is not debian/copyright"
head -n1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "copyright is not in the machine-readable format"
# The licence of the paragraph that starts with "Files: PATTERN".
files_licence() {
    awk -v files="Files: $1" '$0 == files { found = 1 } found && /^License:/ { print $2; exit }' "$copyright"
}
[ "$(files_licence '*')" = GPL-3+ ] || fail "copyright does not put the game under GPL-3+"
[ "$(files_licence 'debian/*')" = GPL-3+ ] || fail "copyright does not put debian/ under GPL-3+"
[ "$(files_licence packaging/druv.metainfo.xml.in)" = CC0-1.0 ] ||
    fail "copyright does not put the metainfo under CC0-1.0"
for licence in GPL-3+ CC0-1.0; do
    grep -A1 -x "License: $licence" "$copyright" | grep -q '^ ' ||
        fail "copyright has no stand-alone License: $licence paragraph"
done
grep -q '/usr/share/common-licenses/GPL-3' "$copyright" || fail "copyright does not point to the GPL-3 text"
# Each package's copyright must hold what it ships (Policy 12.5), not point to another's.
grep -q '/usr/share/doc/[^ ]*/copyright' "$copyright" && fail "copyright points to another package's copyright file"
cmp -s "$tree/druv-web/usr/share/doc/druv-web/copyright" "$copyright" ||
    fail "druv-web's copyright is not debian/copyright"
# The faces the program embeds name their holders and licence in their name records: each holder
# must be in the copyright with the year the face gives, and the licence in full.
notices=$(strings -el "$tree/druv/usr/games/druv" | grep -Eo '[Cc]opyright \(c\) [0-9]{4} [^.]+' | sort -u)
[ -n "$notices" ] || fail "usr/games/druv carries no face with a copyright notice"
while IFS= read -r notice; do
    [ -z "$notice" ] || grep -qF "${notice#* (c) }" "$copyright" ||
        fail "copyright lacks '${notice#* (c) }', whose notice usr/games/druv carries"
done <<<"$notices"
strings -el "$tree/druv/usr/games/druv" | grep -q 'SIL Open Font License, Version 1.1' ||
    fail "usr/games/druv carries no face under the SIL Open Font License"
[ "$(files_licence 'obj-*/window/generated/fonts/*')" = OFL-1.1 ] ||
    fail "copyright does not put the window's carried faces under OFL-1.1"
# Full texts: the conditions of the OFL, the Expat grant and the LLVM exception.
for licence in 'OFL-1.1:PERMISSION & CONDITIONS' 'Expat:Permission is hereby granted' \
    'Apache-2.0 with LLVM exception:LLVM Exceptions to the Apache 2.0 License'; do
    awk -v head="License: ${licence%%:*}" -v text="${licence#*:}" '
        $0 == head { inside = 1; next } inside && !/^ / { inside = 0 } inside && index($0, text) { found = 1 }
        END { exit !found }' "$copyright" || fail "copyright has no full License: ${licence%%:*} text"
done
# The web core links wasi-libc, with its copy of musl, and instantiates libc++'s templates.
core=$(awk '$0 == "Files: debian/build-web/web/druv.js" { inside = 1 } inside && $0 == "" { exit } inside' "$copyright")
for holder in 'wasi-libc contributors' 'Rich Felker' 'University of Illinois'; do
    grep -qF "$holder" <<<"$core" || fail "copyright does not name $holder for the web core"
done

# Debian wants an extended description wrapped to 80 columns.
for package in "$deb" "$web"; do
    dpkg-deb -f "$package" Description | awk 'length > 80 { bad = 1; print "too wide: " $0 } END { exit bad }' >&2 ||
        fail "$(basename "$package")'s description has lines wider than 80"
done

exit $status
