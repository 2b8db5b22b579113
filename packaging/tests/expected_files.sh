# Sourced by the tree checks: every file an install must lay down, relative to the prefix, sorted.
expected_files() {
    local id=$1 size
    {
        echo bin/druv
        echo "share/applications/$id.desktop"
        for size in 16 32 48 64 128 256; do
            echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
        done
        echo "share/icons/hicolor/scalable/apps/$id.svg"
        echo "share/metainfo/$id.metainfo.xml"
    } | LC_ALL=C sort
}
