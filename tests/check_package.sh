#!/usr/bin/env bash
# Builds the .deb of a build tree, checks that it holds the programs, the
# headers, the library, the CMake package, the pkg-config file and the manual
# pages, extracts it
# (without installing it) and runs the program from there.
#
# usage: check_package.sh BUILD_DIR WORK_DIR EXPECTED_TRANSCRIPT
set -euo pipefail
build=$1 work=$2 expected=$3

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >/dev/null
deb=$(find "$work" -maxdepth 1 -name '*.deb')
[ -n "$deb" ] || fail "cpack made no .deb"

dpkg-deb -c "$deb" | awk '{print $NF}' >"$work/contents"
for want in ./usr/bin/roman ./usr/include/roman.h ./usr/include/roman.hpp 'libroman\.(a|so)' \
  '/cmake/roman/roman-config\.cmake' '/cmake/roman/roman-config-version\.cmake' \
  '/cmake/roman/roman-targets\.cmake' '/pkgconfig/roman\.pc' ./usr/bin/roman-convert \
  ./usr/share/man/man1/roman.1 ./usr/share/man/man1/roman-convert.1; do
  grep -Eq -- "$want" "$work/contents" || fail "the package has no $want"
done
dpkg-deb -f "$deb" Depends | grep -q libc6 || fail "no dependency on libc6"

dpkg-deb -x "$deb" "$work/root"
"$work/root/usr/bin/roman" </dev/null >"$work/transcript" || fail "the packaged roman failed"
cmp "$work/transcript" "$expected" || fail "the packaged roman's text differs"
echo "ok: $(basename "$deb")"
