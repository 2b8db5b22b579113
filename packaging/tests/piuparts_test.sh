#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Installs the built packages into a fresh Debian 12 chroot with piuparts, removes and purges
# them, and lets piuparts check that nothing is left behind or broken. The chroot is made once
# with debootstrap into CACHE and kept there; the mirror is the one this machine's apt uses.
# Needs root (piuparts makes chroots); returns 77, skipped, without it.
# usage: piuparts_test.sh PACKAGE_DIR CACHE
set -euo pipefail

packages=$1
cache=$2

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: piuparts needs root to make its chroot"
    exit 77
fi

# shellcheck source=packaging/tests/mirror.sh
. "$(dirname "${BASH_SOURCE[0]}")/mirror.sh"
mirror=$(debian_mirror)

mkdir -p "$cache"
base=$cache/bookworm.tar.gz
start=$SECONDS
# One builder of the base at a time; the tarball appears whole or not at all.
exec 9>"$cache/lock"
flock 9
if [ ! -s "$base" ]; then
    root=$(mktemp -d "$cache/root.XXXXXX")
    debootstrap --variant=minbase bookworm "$root" "$mirror" >"$cache/debootstrap.log" 2>&1 || {
        tail -n 30 "$cache/debootstrap.log" >&2
        rm -rf "$root"
        echo "FAIL: debootstrap could not make a bookworm chroot from $mirror" >&2
        exit 1
    }
    # mktemp made the folder for root alone; the chroot's / is everyone's.
    chmod 755 "$root"
    tar -C "$root" -czf "$base.new" .
    rm -rf "$root"
    mv "$base.new" "$base"
    echo "made $base with debootstrap from $mirror in $((SECONDS - start)) s"
fi
flock -u 9

debs=("$packages"/druv_*.deb "$packages"/druv-web_*.deb)
for deb in "${debs[@]}"; do
    [ -f "$deb" ] || { echo "FAIL: no package $deb" >&2 && exit 1; }
done
log=$(mktemp)
trap 'rm -f "$log"' EXIT
start=$SECONDS
if ! piuparts --basetgz="$base" --mirror="$mirror main" --distribution=bookworm \
    --log-file="$log" "${debs[@]}" >/dev/null 2>&1; then
    # Its complaints, each with the lines that follow it (a list of files left behind, say).
    grep -A 15 -E '^[0-9ms.]+ (ERROR|FAIL):' "$log" | grep -v ' DEBUG: ' >&2 || tail -n 60 "$log" >&2
    echo "FAIL: piuparts rejects ${debs[*]##*/}" >&2
    exit 1
fi
echo "piuparts in $((SECONDS - start)) s:"
grep -E 'INFO: (PASS|WARN)' "$log" || true
