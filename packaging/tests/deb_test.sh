#!/usr/bin/env bash
# Builds the Debian package and checks what it declares and what it carries.
# usage: DRUV_ICON_SIZES="16 32 ..." deb_test.sh BUILD_DIR APP_ID
set -euo pipefail

build=$1
id=$2
source "$(dirname "${BASH_SOURCE[0]}")/expected_files.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp" >"$tmp/cpack.log" || {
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

mode=$(dpkg-deb --fsys-tarfile "$deb" | tar -tv ./usr/bin/druv | cut -c1-10)
[ "$mode" = -rwxr-xr-x ] || fail "usr/bin/druv has mode $mode"

exit $status
