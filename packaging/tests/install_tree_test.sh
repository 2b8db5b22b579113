#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs into a fresh prefix and checks the tree as a desktop would read it; PROGRAM is the
# build tree's own program.
# usage: DRUV_ICON_SIZES="16 32 ..." install_tree_test.sh BUILD_DIR APP_ID PROGRAM
set -euo pipefail

build=$1
id=$2
program=$3
# shellcheck source=expected_files.sh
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
if ! diff -u <(expected_files "$id" druv.6) <(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort); then
    fail "installed tree differs from the expected one (- expected, + installed)"
fi

[ -x "$prefix/games/druv" ] || fail "games/druv is not executable"

# The program takes its libraries from where the system keeps them. A run path would send the
# loader elsewhere first; an empty entry in one means the current folder.
run_path() { readelf -d "$1" | sed -nE 's/.*\((RPATH|RUNPATH)\).*\[(.*)\]$/\2/p'; }
if readelf -d "$prefix/games/druv" | grep -Eq '\((RPATH|RUNPATH)\)'; then
    fail "games/druv carries a run path: [$(run_path "$prefix/games/druv")]"
fi
build_path=$(run_path "$program")
case ":$build_path:" in
*::*) [ -z "$build_path" ] || fail "the build tree's program has empty entries in its run path: $build_path" ;;
esac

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
    # By its full path: a prefix's games folder is seldom on PATH.
    differences=$(desktop_entry_differences "$desktop" "$id" "$prefix/games/druv") || true
    [ -z "$differences" ] || fail "the installed desktop entry is not the game's:"$'\n'"$differences"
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
LC_ALL=C grep -qaP "$utf16" "$prefix/games/druv" || fail "games/druv does not carry the id $id"

# The manual page, as man shows it: no complaint from the formatter, every section a reader looks
# for, the environment the game reads, and nothing left unconfigured.
man_page=$prefix/share/man/man6/druv.6
if [ -f "$man_page" ]; then
    # Not hyphenated, which groff 1.23 does at line ends and 1.22 did not, so that the words
    # looked for stay whole; justified text puts any run of blanks between them.
    if ! page=$(LC_ALL=C.UTF-8 MANWIDTH=80 MANPAGER=cat PAGER=cat MANROFFOPT=-rHY=0 \
        man --warnings -l "$man_page" 2>"$tmp/man.err"); then
        fail "man -l cannot show $man_page"
    fi
    [ -s "$tmp/man.err" ] && fail "man -l warns about $man_page: $(cat "$tmp/man.err")"
    grep -q '^DRUV(6) ' <<<"$page" || fail "the manual page is not DRUV(6)"
    grep -Eq '^ +druv +- +.*chemical' <<<"$page" || fail "the manual page's NAME line is wrong"
    for section in NAME SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT 'EXIT STATUS' FILES; do
        grep -qx "$section" <<<"$page" || fail "the manual page has no $section section"
    done
    for variable in DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR; do
        grep -Eq "^ +$variable\$" <<<"$page" || fail "the manual page does not explain $variable"
    done
    # Filled and justified text: words are apart by any run of blanks and line breaks.
    flat=$(tr -s ' \n' ' ' <<<"$page")
    grep -q 'takes no options' <<<"$flat" || fail "the manual page does not say it takes no options"
    grep -q 'writes no files' <<<"$flat" || fail "the manual page does not say it writes no files"
    grep -q '^ *0 *The window was closed' <<<"$page" || fail "the manual page lacks exit status 0"
    grep -Eq '^ *1 +The +window +could +not +be +opened' <<<"$page" || fail "the manual page lacks exit status 1"
    grep -Eq '^ *2 +An +argument +was +given' <<<"$page" || fail "the manual page lacks exit status 2"
    grep -q 'ends with status 2 without opening a window' <<<"$flat" ||
        fail "the manual page does not say what an argument does"
    grep -q '@[A-Za-z_]*@' <<<"$page" && fail "the manual page has an unreplaced placeholder"
fi

# The licences, as the metainfo names them and as the source holds the GPL.
if [ -f "$metainfo" ]; then
    grep -q '<project_license>GPL-3.0-or-later</project_license>' "$metainfo" ||
        fail "metainfo does not name GPL-3.0-or-later as the project's licence"
    grep -q '<metadata_license>CC0-1.0</metadata_license>' "$metainfo" ||
        fail "metainfo does not name CC0-1.0 as its own licence"
fi
source_dir=$(sed -n 's/^druv_SOURCE_DIR:STATIC=//p' "$build/CMakeCache.txt")
licence_text=$source_dir/LICENSE
if [ ! -f "$licence_text" ]; then
    fail "the source has no LICENSE"
elif [ -f /usr/share/common-licenses/GPL-3 ]; then
    cmp -s "$licence_text" /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the GPL-3 text"
else
    grep -q 'GNU GENERAL PUBLIC LICENSE' "$licence_text" && grep -q 'Version 3, 29 June 2007' "$licence_text" ||
        fail "LICENSE is not the GPL-3 text"
fi

exit $status
