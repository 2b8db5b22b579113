#!/usr/bin/env bash
# Installs into a fresh prefix and checks the tree as a desktop would read it.
# usage: DRUV_ICON_SIZES="16 32 ..." install_tree_test.sh BUILD_DIR APP_ID
set -euo pipefail

build=$1
id=$2
source "$(dirname "${BASH_SOURCE[0]}")/expected_files.sh"

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

status=0
fail() {
    echo "FAIL: $*" >&2
    status=1
}

# Nothing missing, nothing stray: a stray file would end up in the package too.
if ! diff -u <(expected_files "$id") <(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort); then
    fail "installed tree differs from the expected one (- expected, + installed)"
fi

[ -x "$prefix/bin/druv" ] || fail "bin/druv is not executable"

# A renamed icon from the wrong source file would still have the right name.
for size in $DRUV_ICON_SIZES; do
    png=$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png
    [ -f "$png" ] || continue
    got=$(identify -format '%m %wx%h' "$png")
    [ "$got" = "PNG ${size}x${size}" ] || fail "$png is '$got', not a ${size}x${size} PNG"
done
svg=$prefix/share/icons/hicolor/scalable/apps/$id.svg
[ -f "$svg" ] && ! grep -q '<svg' "$svg" && fail "$svg is not an SVG image"

desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
if [ -f "$desktop" ]; then
    desktop-file-validate "$desktop" || fail "desktop-file-validate rejects the installed entry"
    exec_cmd=$(sed -n 's/^Exec=//p' "$desktop")
    [ -x "$prefix/bin/${exec_cmd%% *}" ] || fail "Exec=$exec_cmd names no installed program"
    grep -qx "Icon=$id" "$desktop" || fail "Icon= is not $id"
fi
if [ -f "$metainfo" ]; then
    grep -q "<id>$id</id>" "$metainfo" || fail "metainfo id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
        || fail "metainfo does not launch $id.desktop"
fi
# Finds the desktop entry that the metainfo launches; it does not look at icons, hence the above.
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree rejects the tree"

# Wayland shells match the running window to its desktop entry through the id the program sets;
# Qt keeps QStringLiteral text as UTF-16, so look for it in that form.
utf16=$(printf '%s' "$id" | sed 's/\./\\./g; s/[^\]/&\\x00/g')
LC_ALL=C grep -qaP "$utf16" "$prefix/bin/druv" || fail "bin/druv does not carry the id $id"

exit $status
