#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the Debian package and checks what it declares and what it carries, and what lintian
# says of it when LINTIAN names the program.
# usage: DRUV_ICON_SIZES="16 32 ..." deb_test.sh BUILD_DIR APP_ID [LINTIAN]
set -euo pipefail

build=$1
id=$2
lintian=${3:-}
# shellcheck source=expected_files.sh
source "$(dirname "${BASH_SOURCE[0]}")/expected_files.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# Under a strict umask, which must not reach the package's modes.
(umask 077 && cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp") >"$tmp/cpack.log" || {
    cat "$tmp/cpack.log" >&2
    exit 1
}
debs=("$tmp"/druv_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || {
    echo "FAIL: expected one druv_*.deb, found: ${debs[*]}" >&2
    exit 1
}
deb=${debs[0]}

status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

dpkg-deb -I "$deb" control
depends=$(dpkg-deb -f "$deb" Depends)
# The Qt library comes from dpkg-shlibdeps, so its absence means the binary was not scanned.
for package in libqt6widgets6 fonts-liberation2 qt6-wayland; do
    grep -Eq "(^|, )$package( |,|$)" <<<"$depends" || fail "Depends lacks $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Package)" = druv ] || fail "package is not named druv"

# Same tree as a plain install, under /usr.
if ! diff -u <(expected_files "$id" | sed 's|^|usr/|') \
    <(dpkg-deb --fsys-tarfile "$deb" | tar -t | grep -v '/$' | sed 's|^\./||' | LC_ALL=C sort); then
    fail "package contents differ from the expected tree (- expected, + packaged)"
fi

# Folders and the program 755, every other file 644, all root's; dpkg ignores the ar members'
# modes, but they are the package's bytes too.
while read -r mode owner _ _ _ name; do
    case "$mode $name" in
    "drwxr-xr-x "*/ | "-rwxr-xr-x ./usr/games/druv" | "-rw-r--r-- "*[!/]) ;;
    *) fail "$name has mode $mode" ;;
    esac
    [ "$owner" = root/root ] || fail "$name belongs to $owner"
done < <(dpkg-deb --fsys-tarfile "$deb" | tar -tv)
ar tv "$deb" | grep -v '^rw-r--r-- 0/0 ' | sed 's/^/ar member: /' | grep . >&2 &&
    fail "ar members not 644 and root's"

tree=$tmp/tree
dpkg-deb -x "$deb" "$tree"
version=$(dpkg-deb -f "$deb" Version)
changelog_version=$(zcat "$tree/usr/share/doc/druv/changelog.Debian.gz" | head -n1 | sed -n 's/^druv (\([^)]*\)) .*/\1/p')
[ "$changelog_version" = "$version" ] ||
    fail "the changelog's latest entry is '$changelog_version', the package is $version"
grep -qx 'Exec=/usr/games/druv' "$tree/usr/share/applications/$id.desktop" ||
    fail "the desktop entry does not start /usr/games/druv"
# Debian wants an extended description wrapped to 80 columns.
dpkg-deb -f "$deb" Description | awk 'length > 80 { bad = 1; print "too wide: " $0 } END { exit bad }' >&2 ||
    fail "the description has lines wider than 80"

if [ -n "$lintian" ]; then
    # Errors and warnings fail; overrides stand in the package itself, each with its reason.
    if ! "$lintian" --fail-on error,warning --display-info "$deb" | tee "$tmp/lintian.log"; then
        fail "lintian rejects the package"
    fi
    # Its notes on hardening mean the program was not built with Debian's hardening flags.
    grep -E '^I: .*hardening-' "$tmp/lintian.log" >&2 &&
        fail "lintian finds the program built without Debian's hardening flags"
else
    echo "lintian is not installed: the package is not checked by it"
fi

exit $status
