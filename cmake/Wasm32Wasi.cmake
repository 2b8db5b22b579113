# SPDX-FileCopyrightText: 2026 Sorvan Karaca <sorvan@example.com>
# SPDX-License-Identifier: GPL-3.0-or-later

# Debian's clang-19 for wasm32-wasi, with the sysroot of Debian's wasi-libc and libc++ for it.
# The module is a reactor: no main routine, the page calls _initialize and then its functions.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR wasm32)

find_program(DRUV_WASM_CXX clang++-19 REQUIRED)
set(CMAKE_CXX_COMPILER ${DRUV_WASM_CXX})
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_FLAGS_INIT "-O2 -fno-rtti")
# A test program of CMake's own would need a main routine and the command model's start files.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
