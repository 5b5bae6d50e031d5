#!/usr/bin/env bash
# Builds the .deb of a build tree and checks it as Debian would: it holds the
# programs, the headers, the library, the CMake package and the pkg-config
# file (the last three in the multiarch library folder), the manual pages
# gzipped, a changelog and the machine-readable copyright with the licence's
# text; its programs are stripped and carry no runtime path; its roman.pc
# names the folders under /usr plainly, as Debian's own do; lintian, when
# installed, finds no error or warning in the static library's package. Then it
# extracts the package (without installing it) and runs the program from there.
# The README names the package's file as cpack makes it, and quotes the
# dependencies of the package of its own build (Release, the static library)
# on Debian 12 as dpkg-deb prints them; a Debug build's need more of the C++
# runtime.
#
# usage: check_package.sh BUILD_DIR WORK_DIR EXPECTED_TRANSCRIPT LICENSE README
set -euo pipefail
build=$1 work=$2 expected=$3 license=$4 readme=$5

fail() { echo "FAIL: $*" >&2; exit 1; }

rm -rf "$work"
mkdir -p "$work"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >/dev/null
deb=$(find "$work" -maxdepth 1 -name '*.deb')
[ -n "$deb" ] || fail "cpack made no .deb"

multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
lib=./usr/lib/$multiarch
dpkg-deb -c "$deb" | awk '{print $6}' >"$work/contents"
for want in ./usr/bin/roman ./usr/bin/roman-convert ./usr/include/roman.h ./usr/include/roman.hpp \
  ./usr/include/roman/detail.hpp ./usr/include/roman/words.hpp \
  "$lib/libroman\.(a|so)" "$lib/cmake/roman/roman-config\.cmake" \
  "$lib/cmake/roman/roman-config-version\.cmake" "$lib/cmake/roman/roman-targets\.cmake" \
  "$lib/pkgconfig/roman\.pc" ./usr/share/man/man1/roman.1.gz ./usr/share/man/man1/roman-convert.1.gz \
  ./usr/share/doc/roman/changelog.gz ./usr/share/doc/roman/copyright; do
  grep -Eqx -- "$want" "$work/contents" || fail "the package has no $want"
done
if grep -E '^\./usr/lib/[^/]+$|/man/.*\.[0-9]$' "$work/contents"; then
  fail "the package has a file outside the multiarch library folder or an uncompressed manual page"
fi
depends=$(dpkg-deb -f "$deb" Depends)
[[ $depends == *libc6* ]] || fail "no dependency on libc6"

names=$(grep -o 'roman_[0-9.]*_[a-z0-9]*\.deb' "$readme" | sort -u)
[ "$names" = "$(basename "$deb")" ] || fail "the README names the package '$names', cpack made $(basename "$deb")"
# The line of the text block after the README's dpkg-deb command.
quoted=$(awk '/dpkg-deb -f [^ ]+ Depends/ { seen = 1 } seen && /^```text$/ { getline; print; exit }' "$readme")
[ -n "$quoted" ] || fail "the README quotes no Depends line"
os=$(. /etc/os-release && echo "${ID:-} ${VERSION_ID:-}")
type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build/CMakeCache.txt")
if [ "$type" != Release ]; then
  echo "a $type build: Depends not compared with the README"
elif grep -q 'libroman\.so' "$work/contents"; then
  echo "the shared library's package: Depends not compared with the README"
elif [ "$os" != "debian 12" ]; then
  echo "not Debian 12 but '$os': Depends not compared with the README"
elif [ "$quoted" != "$depends" ]; then
  fail "the README quotes Depends: '$quoted', the package says '$depends'"
fi

dpkg-deb -x "$deb" "$work/root"
for program in "$work"/root/usr/bin/*; do
  if [[ $(readelf -d "$program") == *PATH* ]]; then fail "$program has a runtime path"; fi
  if [[ $(readelf -S "$program") == *.symtab* ]]; then fail "$program is not stripped"; fi
done

# What pkg-config gives a program built against the installed package, with
# the flags of the system's own folders that it leaves out by default kept.
flags=$(PKG_CONFIG_LIBDIR=$work/root/usr/lib/$multiarch/pkgconfig PKG_CONFIG_ALLOW_SYSTEM_CFLAGS=1 \
  PKG_CONFIG_ALLOW_SYSTEM_LIBS=1 pkg-config --cflags --libs roman)
read -ra flags <<<"$flags"
want="-I/usr/include -L/usr/lib/$multiarch -lroman"
[ "${flags[*]}" = "$want" ] || fail "the package's roman.pc gives '${flags[*]}', expected '$want'"

version=$(dpkg-deb -f "$deb" Version)
[[ $(zcat "$work/root/usr/share/doc/roman/changelog.gz") == "roman ($version) "* ]] ||
  fail "the changelog's newest entry is not for version $version"

copyright=$work/root/usr/share/doc/roman/copyright
[ "$(head -n 1 "$copyright")" = 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ] ||
  fail "the copyright file is not in the machine-readable format"
holder=$(sed -n 's/^Copyright (c) //p' "$license")
grep -qx "Copyright: $holder" "$copyright" || fail "the copyright file does not name '$holder'"
# The licence's terms, as the copyright format writes them: indented, with
# "." for an empty line.
sed -n '/^Permission/,$p' "$license" | sed 's/^$/./; s/^/ /' >"$work/terms"
tail -n "$(wc -l <"$work/terms")" "$copyright" | cmp -s - "$work/terms" ||
  fail "the copyright file does not end with the terms of $license"

# Debian ships a shared library only in packages of its own (libroman1 and
# libroman-dev, with a shlibs file), which this project does not make: the
# package that ships is the static library's, and that one is linted.
if ! command -v lintian >/dev/null; then
  echo "lintian is not installed: not linted"
elif grep -q 'libroman\.so' "$work/contents"; then
  echo "the shared library's package: not linted"
else
  lintian --fail-on error,warning "$deb" || fail "lintian"
fi

"$work/root/usr/bin/roman" </dev/null >"$work/transcript" || fail "the packaged roman failed"
cmp "$work/transcript" "$expected" || fail "the packaged roman's text differs"
echo "ok: $(basename "$deb")"
