#!/usr/bin/env bash
# One entry point for a fresh Debian/Ubuntu machine:
#   ./build.sh run    installs what is missing, builds, and starts the game
#   ./build.sh test   installs what is missing, builds, and runs every test
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")"

packages=(
    cmake ninja-build g++ pkgconf
    libgtest-dev
    qt6-base-dev qt6-wayland libxcb1-dev
    fonts-liberation2 fonts-dejavu-core
    xvfb xauth xdotool imagemagick
    tesseract-ocr tesseract-ocr-tur
    desktop-file-utils appstream
    dpkg-dev libxcb-damage0-dev
)

install_missing() {
    local missing=() p
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null | grep -qx installed || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}"
}

jobs=$(nproc)

configure_and_build() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
    cmake --build "$dir" --parallel "$jobs"
}

case "${1:-}" in
run)
    install_missing
    configure_and_build build
    exec build/window/druv
    ;;
test)
    install_missing
    configure_and_build build
    ctest --test-dir build --output-on-failure --parallel "$jobs"
    # Once more, every test built with AddressSanitizer and UndefinedBehaviorSanitizer; any
    # report fails its test.
    configure_and_build build-sanitize -DDRUV_SANITIZE=ON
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
