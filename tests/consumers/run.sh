#!/usr/bin/env bash
# Installs a build into a temporary prefix and moves the prefix elsewhere (the
# install must not depend on where it went), then builds and runs small
# programs against it from outside the project's build: a C CMake project
# through find_package, a C program through pkg-config alone, a C++ CMake
# project with roman.hpp through find_package, and a C++ CMake project that
# takes the source tree in with add_subdirectory (the C routines, and
# roman.hpp without exceptions). The C++ projects are built with the build's
# compiler and with each of g++ and clang++ that is installed, first with no
# standard set (clang++ 14 defaults to C++14: roman::roman must ask for
# C++17) and with C++14 asked for (C++17 still wins), then through
# find_package in C++20 (where the literal is consteval) and in C++17 without
# exceptions.
# With the shared library, the pkg-config program is built as the README
# says, with the prefix's lib/ as its runtime path, and once more without it,
# to be run with LD_LIBRARY_PATH; each must find the prefix's libroman.so.1.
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
libdir=$prefix/lib
for want in "$libdir/pkgconfig/roman.pc" "$libdir/cmake/roman/roman-config.cmake" \
  "$prefix/include/roman.hpp" "$prefix/include/roman/detail.hpp" \
  "$prefix/include/roman/words.hpp"; do
  [ -f "$want" ] || fail "no $want installed"
done
# Nothing but the programs' runtime paths finds the library: the installed
# roman-convert's own (relative to itself, only beside the shared library)
# and those of the programs built here.
unset LD_LIBRARY_PATH
[ "$("$prefix/bin/roman-convert" 1998)" = MCMXCVIII ] || fail "the installed roman-convert failed"
if [ ! -e "$libdir/libroman.so.1" ] && [[ $(readelf -d "$prefix/bin/roman-convert") == *PATH* ]]; then
  fail "roman-convert links the static library but has a runtime path"
fi

cmake -S "$here/find_package_c" -B "$work/find_package_c" -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/find_package_c" >/dev/null
check_run "C project with find_package(roman)" "$work/find_package_c/consumer"

# The C++ compilers: the build's, then g++ and clang++ when installed.
compilers=("$cxx")
for other in g++ clang++; do
  found=$(command -v "$other" || true)
  if [ -n "$found" ] && [ "$(realpath "$found")" != "$(realpath "$(command -v "$cxx")")" ]; then
    compilers+=("$found")
  fi
done

# find_package_cxx COMPILER BUILD_NAME CMAKE_ARGUMENTS...: configures, builds and runs it.
find_package_cxx() {
  local compiler=$1 name
  name=$(basename "$1")-$2
  shift 2
  cmake -S "$here/find_package_cxx" -B "$work/find_package_$name" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_COMPILER="$compiler" "$@" >/dev/null
  cmake --build "$work/find_package_$name" >/dev/null
  check_run "C++ project with find_package(roman) and roman.hpp, $name" \
    "$work/find_package_$name/consumer"
}
warnings="-Wall -Wextra -Wpedantic -Werror"
strict="-DCMAKE_CXX_STANDARD_REQUIRED=ON -DCMAKE_CXX_EXTENSIONS=OFF"
for compiler in "${compilers[@]}"; do
  find_package_cxx "$compiler" no-standard -DCMAKE_CXX_FLAGS="$warnings"
  # shellcheck disable=SC2086
  find_package_cxx "$compiler" c++14 $strict -DCMAKE_CXX_STANDARD=14 -DCMAKE_CXX_FLAGS="$warnings"
  # shellcheck disable=SC2086
  find_package_cxx "$compiler" c++20 $strict -DCMAKE_CXX_STANDARD=20 -DCMAKE_CXX_FLAGS="$warnings"
done
# shellcheck disable=SC2086
find_package_cxx "$cxx" c++17-no-exceptions $strict -DCMAKE_CXX_STANDARD=17 \
  -DCMAKE_CXX_FLAGS="$warnings -fno-exceptions"

cflags_libs=$(PKG_CONFIG_PATH=$libdir/pkgconfig pkg-config --cflags --libs roman)
compile() {  # output [cc options...]
  local out=$1
  shift
  # shellcheck disable=SC2086
  cc -std=c99 -Wall -Wextra -Wpedantic -Werror "$here/main.c" $cflags_libs "$@" -o "$out"
}
if [ -e "$libdir/libroman.so.1" ]; then
  finds_prefix_library() {  # program
    local found
    found=$(ldd "$1")
    grep -qF "libroman.so.1 => $libdir/libroman.so.1 " <<<"$found" ||
      fail "$1 does not find $libdir/libroman.so.1: $found"
  }
  compile "$work/pkg_config_c" "-Wl,-rpath,$libdir"
  finds_prefix_library "$work/pkg_config_c"
  check_run "C program with pkg-config and the runtime path" "$work/pkg_config_c"
  compile "$work/pkg_config_c_env"
  (
    export LD_LIBRARY_PATH=$libdir
    finds_prefix_library "$work/pkg_config_c_env"
    check_run "C program with pkg-config and LD_LIBRARY_PATH" "$work/pkg_config_c_env"
  )
else
  compile "$work/pkg_config_c"
  check_run "C program with pkg-config" "$work/pkg_config_c"
fi

# add_subdirectory_cxx COMPILER BUILD_NAME CMAKE_ARGUMENTS...: configures, builds and runs both programs.
add_subdirectory_cxx() {
  local compiler=$1 name
  name=$(basename "$1")-$2
  shift 2
  cmake -S "$here/add_subdirectory_cxx" -B "$work/add_subdirectory_$name" \
    -DROMAN_SOURCE_DIR="$source" -DCMAKE_CXX_COMPILER="$compiler" "$@" >/dev/null
  cmake --build "$work/add_subdirectory_$name" --target consumer consumer_hpp >/dev/null
  check_run "C++ project with add_subdirectory, $name" "$work/add_subdirectory_$name/consumer"
  check_run "C++ project with add_subdirectory and roman.hpp, $name" \
    "$work/add_subdirectory_$name/consumer_hpp"
}
for compiler in "${compilers[@]}"; do
  add_subdirectory_cxx "$compiler" no-standard
  add_subdirectory_cxx "$compiler" c++14 -DCMAKE_CXX_STANDARD=14 -DCMAKE_CXX_STANDARD_REQUIRED=ON
done
