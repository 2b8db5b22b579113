#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

# One entry point for a fresh Debian/Ubuntu machine:
#   ./build.sh run    installs what the game needs, builds the game alone, and starts it
#   ./build.sh test   installs what the tests need too, builds everything, and runs the tests
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")"

# What building and running the game needs; dpkg-dev for Debian's hardening flags, fonttools
# to cut the faces the game carries for machines without fonts.
game_packages=(
    cmake ninja-build g++ dpkg-dev
    qt6-base-dev qt6-base-private-dev qt6-wayland libxcb1-dev libfontconfig-dev
    fonts-liberation2 fonts-dejavu-core python3-fonttools
)
# What the tests and the benchmark use besides.
test_packages=(
    pkgconf libgtest-dev libjpeg-dev
    xvfb xauth xdotool imagemagick dbus dbus-x11
    tesseract-ocr tesseract-ocr-tur qt6-image-formats-plugins
    desktop-file-utils appstream
    file lintian man-db
    libxcb-damage0-dev libxcb-xtest0-dev procps
    openbox x11-utils weston at-spi2-core python3-pyatspi
    reuse
    clang-19 lld-19 wasi-libc libc++-19-dev-wasm32 libc++abi-19-dev-wasm32 libclang-rt-19-dev-wasm32
    binaryen
    python3-brotli nodejs
    chromium chromium-driver python3-selenium python3-pil python3-websockets firefox-esr tidy
    git clang-format shellcheck eslint pyflakes3 shfmt
    debhelper lintian piuparts debootstrap autopkgtest
)
# Installed without what they recommend: for diffoscope that is a few hundred packages for
# formats that a Debian package of this game does not hold; the minimal one reads .deb, ar, tar
# and ELF files with what the list above brings. Of devscripts the tests use hardening-check
# alone, which needs none of the tools it recommends.
lean_test_packages=(
    diffoscope-minimal
    devscripts
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

# install_missing [--no-install-recommends] PACKAGE...
install_missing() {
    local options=() missing=() p
    if [ "${1:-}" = --no-install-recommends ]; then
        options+=("$1")
        shift
    fi
    for p in "$@"; do
        dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null | grep -qx installed || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing: ${missing[*]}"
    as_root apt-get update -q
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${options[@]}" "${missing[@]}"
    # One apt run can add font folders after fontconfig's own trigger has cached them; a desktop
    # machine has current system caches, and without them every user's font client writes a
    # cache of its own.
    if command -v fc-cache >/dev/null; then
        as_root fc-cache -s
    fi
}

jobs=$(nproc)

configure() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

case "${1:-}" in
run)
    install_missing "${game_packages[@]}"
    configure build -DBUILD_TESTING=OFF -DDRUV_WEB=OFF -DDRUV_DEBIAN_HARDENING=ON
    cmake --build build --parallel "$jobs" --target druv
    exec build/window/druv
    ;;
test)
    install_missing "${game_packages[@]}" "${test_packages[@]}"
    install_missing --no-install-recommends "${lean_test_packages[@]}"
    configure build -DBUILD_TESTING=ON -DDRUV_BENCHMARK=ON -DDRUV_WEB=ON -DDRUV_DEBIAN_HARDENING=ON
    cmake --build build --parallel "$jobs"
    # All but piuparts and the buildd chroot builds, whose chroots take minutes to make and fill:
    # `ctest --test-dir build -L piuparts` and `-L buildd` run them.
    ctest --test-dir build --output-on-failure --parallel "$jobs" --label-exclude '^(piuparts|buildd)$'
    # Once more, every test built with AddressSanitizer and UndefinedBehaviorSanitizer; any
    # report fails its test. The web edition runs no code of this build, so it is left out.
    configure build-sanitize -DBUILD_TESTING=ON -DDRUV_BENCHMARK=ON -DDRUV_WEB=OFF \
        -DDRUV_DEBIAN_HARDENING=ON -DDRUV_SANITIZE=ON
    cmake --build build-sanitize --parallel "$jobs"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
        UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0" \
        ctest --test-dir build-sanitize --output-on-failure --parallel "$jobs"
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac
