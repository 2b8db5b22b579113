#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Builds the source package as Debian's build daemons do: in a fresh `debootstrap
# --variant=buildd` chroot of SUITE holding only what `apt-get build-dep` installs for the same
# build type and profile, as a normal user with fakeroot, then checks that the build made the
# packages that build type makes. Each build runs on a throw-away overlay of the chroot, in
# mount and process namespaces of its own, so nothing of it outlives it. The chroot is made
# once into CACHE/SUITE from the mirror this machine's apt uses; a snapshot's expired Release
# file is accepted. With lintian, the suite's lintian then judges the upload as deb_test.sh
# does: every tag it finds, at every level, must be overridden with its reason. With
# autopkgtest, after a full build (-F), the package tests run there as the README says.
# Needs root (chroot, mounts); returns 77, skipped, without it.
# usage: buildd_test.sh SOURCE_DIR CACHE SUITE -F|-b|-B|-A [nocheck] [lintian] [autopkgtest]
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# Inside the namespaces: the overlay, then apt and the build in the chroot.
if [ "${1:-}" = --inside ]; then
    base=$2 scratch=$3 archives=$4 type=$5 profile=$6 lintian=$7 autopkgtest=$8
    root=$scratch/root
    mkdir -p "$scratch/upper" "$scratch/work" "$root"
    mount -t overlay overlay -o "lowerdir=$base,upperdir=$scratch/upper,workdir=$scratch/work" "$root"
    mount -t proc proc "$root/proc"
    mount --rbind /dev "$root/dev"
    mount --bind "$archives" "$root/var/cache/apt/archives"
    mkdir -p "$root/home/builder/out"
    tar -x -C "$root/home/builder/out" -f "$scratch/source.tar"
    chroot "$root" chown -R builder:builder /home/builder/out

    case $type in
    -B) only=(--arch-only) ;;
    -A) only=(--indep-only) ;;
    *) only=() ;;
    esac
    profiles=() options=
    if [ "$profile" = nocheck ]; then
        profiles=(-Pnocheck)
        options=nocheck
    fi
    # The builds of one suite share what apt fetched, one apt at a time.
    apt() {
        flock "$archives.lock" chroot "$root" sh -c 'cd /home/builder/out/druv && exec "$@"' sh \
            env DEBIAN_FRONTEND=noninteractive apt-get -y -q --no-install-recommends "$@"
    }
    echo "== apt-get build-dep ${only[*]} ${profiles[*]} ./"
    apt build-dep "${only[@]}" "${profiles[@]}" ./
    echo "== dpkg-buildpackage -rfakeroot -us -uc $type ${profiles[*]}"
    # su's login shell: a clean environment with the builder's HOME, as on a build daemon.
    chroot "$root" su -l builder -c "cd out/druv && DEB_BUILD_OPTIONS='$options' \
        dpkg-buildpackage -rfakeroot -us -uc $type ${profiles[*]}"
    cp "$root"/home/builder/out/*.deb "$scratch/"
    if [ -n "$lintian" ]; then
        apt install lintian >/dev/null
        echo "== lintian $(chroot "$root" dpkg-query -W -f "\${Version}" lintian) --pedantic -I -E"
        chroot "$root" su -l builder -c 'lintian --pedantic -I -E out/*.changes' >"$scratch/lintian.out" 2>&1 || true
        cat "$scratch/lintian.out"
    fi
    if [ -n "$autopkgtest" ]; then
        apt install autopkgtest >/dev/null
        # autopkgtest's own apt runs long; it keeps what it fetches to itself.
        umount "$root/var/cache/apt/archives"
        version=$(chroot "$root" dpkg-parsechangelog -l /home/builder/out/druv/debian/changelog -S Version)
        arch=$(chroot "$root" dpkg --print-architecture)
        echo "== autopkgtest ../druv_$version.dsc ../druv_${version}_$arch.deb ../druv-web_${version}_all.deb -- null"
        # As root, which is what the README's sudo gives.
        chroot "$root" sh -c 'cd /home/builder/out/druv && exec autopkgtest "$@"' sh \
            "../druv_$version.dsc" "../druv_${version}_$arch.deb" "../druv-web_${version}_all.deb" \
            -- null
    fi
    exit 0
fi

src=$1
cache=$2
suite=$3
type=$4
shift 4
profile='' lintian='' autopkgtest=''
for word in "$@"; do
    case $word in
    nocheck) profile=nocheck ;;
    lintian) lintian=lintian ;;
    autopkgtest) autopkgtest=autopkgtest ;;
    *) echo "usage: $0 SOURCE_DIR CACHE SUITE -F|-b|-B|-A [nocheck] [lintian] [autopkgtest]" >&2 && exit 2 ;;
    esac
done

if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: a build in a chroot needs root"
    exit 77
fi

# shellcheck source=packaging/tests/mirror.sh
. "$here/mirror.sh"
mirror=$(debian_mirror)

mkdir -p "$cache"
base=$cache/$suite
archives=$cache/$suite-archives
mkdir -p "$archives/partial"
# One maker of the chroot at a time; it counts as made once its stamp is there.
exec 9>"$cache/$suite.lock"
flock 9
if [ ! -e "$base.ready" ]; then
    start=$SECONDS
    if [ ! -x "$base/usr/bin/apt-get" ]; then
        rm -rf "$base"
        debootstrap --variant=buildd "$suite" "$base" "$mirror" >"$cache/$suite-debootstrap.log" 2>&1 || {
            tail -n 30 "$cache/$suite-debootstrap.log" >&2
            echo "FAIL: debootstrap could not make a $suite chroot from $mirror" >&2
            exit 1
        }
    fi
    echo 'Acquire::Check-Valid-Until "false";' >"$base/etc/apt/apt.conf.d/99snapshot"
    # A release's own updates and security updates, as every installed Debian 12 has them;
    # unstable has neither.
    if [ "$suite" != sid ] && [ "$suite" != unstable ]; then
        printf '%s\n' "deb $mirror $suite main" "deb $mirror $suite-updates main" \
            "deb ${mirror%/debian}/debian-security $suite-security main" >"$base/etc/apt/sources.list"
    fi
    # apt, not the build, keeps what it fetched; the folder is shared between the builds.
    rm -f "$base/etc/apt/apt.conf.d/docker-clean"
    chroot "$base" apt-get update -q >/dev/null
    chroot "$base" env DEBIAN_FRONTEND=noninteractive apt-get dist-upgrade -y -q >/dev/null
    chroot "$base" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
        -o Dir::Cache::archives=/var/cache/apt/archives fakeroot >/dev/null
    chroot "$base" sh -c 'id builder >/dev/null 2>&1 || useradd -m builder'
    chroot "$base" apt-get clean
    touch "$base.ready"
    echo "made $base from $mirror in $((SECONDS - start)) s"
fi
flock -u 9

scratch=$(mktemp -d "$cache/build.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
# The source as a clean checkout has it.
bash "$here/source_copy.sh" "$src" "$scratch/copy"
tar -C "$scratch/copy" -cf "$scratch/source.tar" druv
log=$cache/$suite$type${profile:+-$profile}.log
start=$SECONDS
# --kill-child: whatever the build leaves running ends with it.
if ! unshare --mount --pid --fork --kill-child --propagation private \
    bash "$0" --inside "$base" "$scratch" "$archives" "$type" "$profile" "$lintian" "$autopkgtest" \
    >"$log" 2>&1; then
    # The first errors, then the end; the whole log stays in CACHE.
    grep -m 20 -B 3 -A 8 -E 'CMake Error|^E: |error:|FAILED:|[Mm]issing' "$log" | head -n 120 >&2 || true
    echo ... >&2
    tail -n 30 "$log" >&2
    echo "FAIL: $suite, dpkg-buildpackage $type${profile:+ -P$profile} in a chroot with only its build-dep (the end of its log above)" >&2
    exit 1
fi
echo "$suite: dpkg-buildpackage $type${profile:+ -P$profile} built in $((SECONDS - start)) s"

# What each build type makes, by name.
case $type in
-B) expected=(druv druv-dbgsym) ;;
-A) expected=(druv-web) ;;
-b | -F) expected=(druv druv-dbgsym druv-web) ;;
esac
made=$(for deb in "$scratch"/*.deb; do deb=${deb##*/} && echo "${deb%%_*}"; done | sort | tr '\n' ' ')
want=$(printf '%s\n' "${expected[@]}" | sort | tr '\n' ' ')
if [ "$made" != "$want" ]; then
    echo "FAIL: $type made ${made:-nothing}, not $want" >&2
    exit 1
fi
echo "made: $made"

# What the game declares where this suite's Qt and fonts are packaged their own way: the very Qt
# it was built against, from Qt's symbols files (qt6-base-abi in Debian 12's, whose private
# symbols have no version of their own; qt6-base-private-abi in later ones), and the fonts it
# embeds a cut of.
for deb in "$scratch"/druv_*.deb; do
    [ -e "$deb" ] || continue
    depends=$(dpkg-deb -f "$deb" Depends)
    grep -Eq 'qt6-base-(private-)?abi \(= ' <<<"$depends" ||
        { echo "FAIL: druv's Depends ties it to no Qt build: $depends" >&2 && exit 1; }
    built_using=$(dpkg-deb -f "$deb" Built-Using)
    grep -q '^fonts-liberation2\? (= ' <<<"$built_using" ||
        { echo "FAIL: druv's Built-Using does not name the fonts it embeds: $built_using" >&2 && exit 1; }
    echo "druv: Depends: $depends; Built-Using: $built_using"
done

# What unstable's lintian asks for that Debian 12's tools would take for faults, and deb_test.sh
# holds the package to Debian 12's lintian. Compat 14 is a beta level of Debian 12's debhelper.
# Without Priority and Rules-Requires-Root, Debian 12's dpkg writes packages with no priority
# and builds them as root, and its lintian asks for both. An override of a tag Debian 12's
# lintian does not know is an error there (alien-tag): the site's web fonts, overridden for it
# as font-outside-font-dir, are woff-font-in-wrong-dir to unstable's, for the reason that
# override gives. And the overrides that Debian 12's lintian needs are of no use to unstable's.
# Patterns, one a line.
for_debian_12=(
    'P: druv source: package-uses-old-debhelper-compat-version 13'
    'P: druv source: redundant-priority-optional-field \[debian/control:*\]'
    'P: druv source: redundant-rules-requires-root-no-field \[debian/control:*\]'
    'W: druv-web: woff-font-in-wrong-dir \[usr/share/druv-web/fonts/*.woff2\]'
    'I: druv source: unused-override newer-standards-version 4.7.4 (current is 4.6.2) \[debian/source/lintian-overrides:*\]'
    'I: druv-web: unused-override font-outside-font-dir \[usr/share/druv-web/fonts/\*.woff2\] \[usr/share/lintian/overrides/druv-web:*\]'
)
if [ -n "$lintian" ]; then
    unexplained=$({ grep -v -e '^N: ' "$scratch/lintian.out" || true; } | while IFS= read -r line; do
        for allowed in "${for_debian_12[@]}"; do
            # shellcheck disable=SC2053 # the entries are patterns
            [[ $line == $allowed ]] && continue 2
        done
        echo "$line"
    done)
    if [ -n "$unexplained" ]; then
        echo "$unexplained" >&2
        echo "FAIL: $suite's lintian finds the tags above" >&2
        exit 1
    fi
    grep '^== lintian' "$log"
    echo "$suite's lintian: nothing"
fi
if [ -n "$autopkgtest" ]; then
    grep -A 10 -x 'autopkgtest \[[0-9:]*\]: @@@@@@@@@@@@@@@@@@@@ summary' "$log" || true
fi
