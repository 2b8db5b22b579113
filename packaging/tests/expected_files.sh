# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash

# Sourced by the tree checks. The icon sizes come from the build, in DRUV_ICON_SIZES
# (blank-separated).
: "${DRUV_ICON_SIZES:?is not set; CTest sets it from the build}"

# expected_files APP_ID MANUAL_PAGE: every file a plain install must lay down, relative to the
# prefix, sorted; a package has its manual page compressed (druv.6.gz), a plain install not.
expected_files() {
    local id=$1 man=$2 size
    {
        echo games/druv
        echo "share/applications/$id.desktop"
        for size in $DRUV_ICON_SIZES; do
            echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
        done
        echo "share/icons/hicolor/scalable/apps/$id.svg"
        echo "share/man/man6/$man"
        echo "share/metainfo/$id.metainfo.xml"
    } | LC_ALL=C sort
}

# desktop_entry_differences FILE APP_ID PROGRAM: prints each key of the desktop entry that is
# missing, has another value or should not be there, one per line; prints nothing when the entry
# is exactly the one the game needs.
desktop_entry_differences() {
    local file=$1 id=$2 program=$3
    diff --unchanged-line-format= --old-line-format='expected: %L' --new-line-format='found:    %L' \
        <(LC_ALL=C sort <<EXPECTED
[Desktop Entry]
Type=Application
Version=1.4
Name=D.R.U.V.
Name[tr]=D.R.U.V.
GenericName=Chemical Elements Game
GenericName[tr]=Kimyasal Elementler Oyunu
Comment=A learning game that matches the symbols and the names of chemical elements
Comment[tr]=Kimyasal elementlerin sembollerini ve adlarını eşleştiren bir öğrenme oyunu
Keywords=chemistry;element;periodic;symbol;matching;game;
Keywords[tr]=kimya;element;periyodik;sembol;eşleştirme;oyun;
Exec=$program
TryExec=$program
Icon=$id
Terminal=false
StartupNotify=true
StartupWMClass=druv
Categories=Education;Chemistry;
EXPECTED
        ) <(grep -v -e '^#' -e '^$' "$file" | LC_ALL=C sort)
}
