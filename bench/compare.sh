#!/usr/bin/env bash
# Times roman-convert on a file of LINES lines (numbers and numerals
# alternating) beside cat of the same file, a minimal filter in C (the
# reference: what a table lookup per line costs, with no options and no
# messages) and the Perl and Python one-liners a user would otherwise write
# with Debian's Roman modules (libroman-perl, python3-roman), all in one run:
# RUNS rounds, each running every command once in turn (from a different
# one each round), so that all share the machine's ups and downs. It prints each command's median with its
# ratio to roman-convert's. A tool that is not installed is skipped.
#
# usage: bench/compare.sh [ROMAN_CONVERT] [LINES] [RUNS]
set -euo pipefail
exe=${1:-build/release/tools/roman-convert}
lines=${2:-1000000}
runs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=bench/rounds.sh
source "$(dirname "$0")/rounds.sh"

seq 1 "$lines" | awk '{ print ($1 % 3999) + 1 }' >"$work/numbers"
"$exe" <"$work/numbers" >"$work/numerals"
paste -d '\n' "$work/numbers" "$work/numerals" | awk -v n="$lines" 'NR <= n' >"$work/input"
printf '%d lines, %d bytes\n\n' "$lines" "$(wc -c <"$work/input")"

# The reference filter: numbers through an array of the 3999 numerals,
# numerals through the subtractive sum checked against that array, anything
# else copied; 64 KiB read blocks, one output buffer written with write.
cat >"$work/filter.c" <<'C'
#include <string.h>
#include <unistd.h>

static const char *const forms[4][10] = {
    {"", "M", "MM", "MMM"},
    {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"},
    {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"},
    {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"},
};
static char numerals[4000][16];
static unsigned char sizes[4000];
static char in[1 << 16], out[1 << 16], line[1 << 16];
static size_t used, held;

static void put(const char *s, size_t n) {
  if (used + n > sizeof out) {
    write(1, out, used);
    used = 0;
  }
  memcpy(out + used, s, n);
  used += n;
}

static int value(char c) {
  switch (c) {
    case 'I': return 1;
    case 'V': return 5;
    case 'X': return 10;
    case 'L': return 50;
    case 'C': return 100;
    case 'D': return 500;
    case 'M': return 1000;
  }
  return 0;
}

static void convert(const char *s, size_t n) {
  int v = 0;
  size_t k = 0;
  while (k < n && s[k] >= '0' && s[k] <= '9' && k < 5) v = v * 10 + (s[k++] - '0');
  if (k == n && n > 0 && v >= 1 && v <= 3999) {
    put(numerals[v], sizes[v]);
  } else {
    int sum = 0;
    for (k = 0; k < n; k++) {
      int a = value(s[k]), b = k + 1 < n ? value(s[k + 1]) : 0;
      if (a == 0) break;
      sum += a < b ? -a : a;
    }
    if (k == n && sum >= 1 && sum <= 3999 && sizes[sum] == n && memcmp(numerals[sum], s, n) == 0) {
      char digits[8];
      int d = 8;
      while (sum > 0) digits[--d] = (char)('0' + sum % 10), sum /= 10;
      put(digits + d, 8 - d);
    } else {
      put(s, n);
    }
  }
  put("\n", 1);
}

int main(void) {
  for (int v = 1; v <= 3999; v++) {
    int digits[4] = {v / 1000, v / 100 % 10, v / 10 % 10, v % 10};
    for (int p = 0; p < 4; p++) strcat(numerals[v], forms[p][digits[p]]);
    sizes[v] = (unsigned char)strlen(numerals[v]);
  }
  ssize_t got;
  while ((got = read(0, in, sizeof in)) > 0) {
    const char *p = in, *end = in + got;
    while (p < end) {
      const char *nl = memchr(p, '\n', (size_t)(end - p));
      size_t n = (size_t)((nl ? nl : end) - p);
      if (held + n > sizeof line) n = sizeof line - held;
      memcpy(line + held, p, n);
      held += n;
      p += n;
      if (nl == NULL) break;
      convert(line, held);
      held = 0;
      p = nl + 1;
    }
  }
  if (held > 0) convert(line, held);
  write(1, out, used);
  return 0;
}
C
filter=
if cc -O2 -o "$work/filter" "$work/filter.c" 2>/dev/null; then
  filter="$work/filter"
  cmp -s <("$filter" <"$work/input") <("$exe" <"$work/input") ||
    { echo "compare.sh: the reference filter and roman-convert disagree" >&2; exit 1; }
fi

perl_oneliner() { perl -MRoman -lne 'print isroman($_) ? arabic($_) : Roman($_)'; }
python_oneliner() {
  /usr/bin/python3 -c 'import sys, roman
for line in sys.stdin:
    s = line.strip()
    print(roman.toRoman(int(s)) if s.isdigit() else roman.fromRoman(s))'
}

# The commands timed: a name and a command each, in the order printed.
names=(roman-convert cat)
commands=("$exe" cat)
if [ -n "$filter" ]; then
  names+=("reference filter (C)")
  commands+=("$filter")
else
  echo "no C compiler (cc): reference filter skipped"
fi
if perl -MRoman -e 1 2>/dev/null; then
  names+=("perl -MRoman (one-liner)")
  commands+=(perl_oneliner)
else
  echo "perl Roman module not installed (libroman-perl): skipped"
fi
if /usr/bin/python3 -c 'import roman' 2>/dev/null; then
  names+=("python3 roman (one-liner)")
  commands+=(python_oneliner)
else
  echo "python3 roman module not installed (python3-roman): skipped"
fi

time_rounds "$runs"
