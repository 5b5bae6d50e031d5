#!/usr/bin/env bash
# Installs a build into a temporary prefix and moves the prefix elsewhere (the
# install must not depend on where it went), then builds and runs three small
# programs against it from outside the project's build: a C CMake project
# through find_package, a C program through pkg-config alone, a C++ CMake
# project with roman.hpp through find_package (in C++20, where the literal is
# consteval, and in C++17 without exceptions), and a C++ CMake project that
# takes the source tree in with add_subdirectory (the C routines, and
# roman.hpp without exceptions).
#
# usage: run.sh BUILD_DIR SOURCE_DIR WORK_DIR CXX_COMPILER
set -euo pipefail
build=$1 source=$2 work=$3 cxx=$4
here=$(cd "$(dirname "$0")" && pwd)
expected="MCMXCVIII 2024 1 0"

fail() { echo "FAIL: $*" >&2; exit 1; }
check_run() {  # name program
  local out
  out=$("$2") || fail "$1: exit status $?"
  [ "$out" = "$expected" ] || fail "$1: printed '$out', expected '$expected'"
  echo "ok: $1"
}

rm -rf "$work"
mkdir -p "$work"
cmake --install "$build" --prefix "$work/staging" >/dev/null
mv "$work/staging" "$work/prefix"
prefix=$work/prefix

if grep -rIl -e "$build" -e "$source" -e "$work/staging" "$prefix"; then
  fail "installed files name the build, source or install directory"
fi
pcfile=$(find "$prefix" -name roman.pc)
[ -n "$pcfile" ] || fail "no roman.pc installed"
libdir=$(dirname "$(dirname "$pcfile")")
export LD_LIBRARY_PATH=$libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}

cmake -S "$here/find_package_c" -B "$work/find_package_c" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/find_package_c" >/dev/null
check_run "C project with find_package(roman)" "$work/find_package_c/consumer"

# find_package_cxx BUILD_NAME CMAKE_ARGUMENTS...: configures, builds and runs it.
find_package_cxx() {
  local name=$1
  shift
  cmake -S "$here/find_package_cxx" -B "$work/find_package_$name" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_CXX_STANDARD_REQUIRED=ON -DCMAKE_CXX_EXTENSIONS=OFF "$@" \
    >/dev/null
  cmake --build "$work/find_package_$name" >/dev/null
  check_run "C++ project with find_package(roman) and roman.hpp, $name" \
    "$work/find_package_$name/consumer"
}
warnings="-Wall -Wextra -Wpedantic -Werror"
find_package_cxx c++20 -DCMAKE_CXX_STANDARD=20 -DCMAKE_CXX_FLAGS="$warnings"
find_package_cxx c++17-no-exceptions -DCMAKE_CXX_STANDARD=17 \
  -DCMAKE_CXX_FLAGS="$warnings -fno-exceptions"

cflags_libs=$(PKG_CONFIG_PATH=$(dirname "$pcfile") pkg-config --cflags --libs roman)
# shellcheck disable=SC2086
cc -std=c99 -Wall -Wextra -Wpedantic -Werror "$here/main.c" $cflags_libs -o "$work/pkg_config_c"
check_run "C program with pkg-config" "$work/pkg_config_c"

cmake -S "$here/add_subdirectory_cxx" -B "$work/add_subdirectory_cxx" \
  -DROMAN_SOURCE_DIR="$source" -DCMAKE_CXX_COMPILER="$cxx" >/dev/null
cmake --build "$work/add_subdirectory_cxx" --target consumer consumer_hpp >/dev/null
check_run "C++ project with add_subdirectory" "$work/add_subdirectory_cxx/consumer"
check_run "C++ project with add_subdirectory and roman.hpp" "$work/add_subdirectory_cxx/consumer_hpp"
