#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

# An edit to the web core's toolchain file reaches the core's compiler in a build tree that had
# built the core before: in a copy of the tracked tree, the core is built, the copy's
# cmake/Wasm32Wasi.cmake is given one more compiler flag, and the core is built again.
#   toolchain_test.sh CMAKE
set -euo pipefail

cmake=$1
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The compile commands of the core's own source, as the core's build has them.
core_commands() {
    local commands=$work/build/web-build/core/compile_commands.json
    [ -f "$commands" ] || fail "the core's build wrote no $commands"
    grep -F '"command"' "$commands" | grep -F 'web/core/core.cpp' ||
        fail "the core's compile commands have none for web/core/core.cpp"
}

build_core() {
    "$cmake" --build "$work/build" --target druv_web_core >"$work/build.log" 2>&1 ||
        fail "building the core failed $1: $(tail -n 5 "$work/build.log" | tr '\n' ' ')"
}

mkdir "$work/src"
git -C "$top" ls-files -z | (cd "$top" && xargs -0 cp --parents -t "$work/src")
"$cmake" -S "$work/src" -B "$work/build" -G Ninja -DBUILD_TESTING=OFF -DDRUV_WITH_WINDOW=OFF \
    -DDRUV_WEB=ON -DDRUV_DEBIAN_HARDENING=OFF >"$work/configure.log" 2>&1 ||
    fail "configuring the copy failed: $(tail -n 5 "$work/configure.log" | tr '\n' ' ')"
build_core "the first time"
flag=-DDRUV_TOOLCHAIN_EDITED
if core_commands | grep -qF -- "$flag"; then
    fail "the core was compiled with $flag before the toolchain file had it"
fi

printf '%s\n' "string(APPEND CMAKE_CXX_FLAGS_INIT \" $flag\")" >>"$work/src/cmake/Wasm32Wasi.cmake"
build_core "after the toolchain file's edit"
core_commands | grep -qF -- "$flag" ||
    fail "the core is still compiled without $flag after it was added to cmake/Wasm32Wasi.cmake: $(core_commands | head -n1 | cut -c1-300)"
echo "ok: $flag added to the toolchain file reached the core's compiler in the built tree"
