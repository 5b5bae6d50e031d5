#!/usr/bin/env bash
# The shared library carries a versioned SONAME and exports exactly the six
# routines of roman.h.
#
# usage: check_shared_library.sh LIBRARY MAJOR_VERSION
set -euo pipefail
lib=$1 major=$2

soname=$(objdump -p "$lib" | awk '$1 == "SONAME" {print $2}')
if [ "$soname" != "libroman.so.$major" ]; then
  echo "FAIL: SONAME is '$soname', expected libroman.so.$major" >&2
  exit 1
fi

exported=$(nm -D --defined-only "$lib" | awk '{print $NF}' | sort | tr '\n' ' ')
expected="decValue decimalToRoman decimalToRoman1 decimalToRoman2 isLegal romanToDecimal "
if [ "$exported" != "$expected" ]; then
  echo "FAIL: exports '$exported', expected '$expected'" >&2
  exit 1
fi
echo "ok: $soname exports $exported"
