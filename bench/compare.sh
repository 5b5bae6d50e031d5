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

# The reference filter: numbers through an array of the 3999 numerals, each
# copied out as a whole 16-byte row; numerals through the sum of their
# symbols checked against that array; anything else copied. Lines are read
# in place in 64 KiB blocks (only one that a block cuts is carried over) and
# written from one buffer with write.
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
static int worth[256];
static char in[1 << 16], carried[1 << 16];
static char out[(1 << 16) + 64];  /* room past the limit for one line */
static size_t used;

static void flush(void) {
  if (used > 0 && write(1, out, used) < 0) _exit(1);
  used = 0;
}

static void copy(const char *s, size_t n) {
  if (used + n > sizeof out) flush();
  if (n > sizeof out) {
    if (write(1, s, n) < 0) _exit(1);
    return;
  }
  memcpy(out + used, s, n);
  used += n;
}

static void convert(const char *s, size_t n) {
  if (used > sizeof out - 64) flush();
  int v = 0;
  size_t k = 0;
  while (k < n && k < 5 && s[k] >= '0' && s[k] <= '9') v = v * 10 + (s[k++] - '0');
  if (k == n && n > 0 && v >= 1 && v <= 3999) {
    memcpy(out + used, numerals[v], 16);
    used += sizes[v];
    out[used++] = '\n';
    return;
  }
  int sum = 0, before = 0;
  for (k = 0; k < n && k < 16; k++) {
    int a = worth[(unsigned char)s[k]];
    if (a == 0) break;
    sum += a > before ? a - 2 * before : a;
    before = a;
  }
  if (k == n && sum >= 1 && sum <= 3999 && sizes[sum] == n && memcmp(numerals[sum], s, n) == 0) {
    char digits[4];
    int d = 4;
    while (sum > 0) digits[--d] = (char)('0' + sum % 10), sum /= 10;
    memcpy(out + used, digits + d, 4);
    used += 4 - d;
    out[used++] = '\n';
    return;
  }
  copy(s, n);
  copy("\n", 1);
}

int main(void) {
  for (int v = 1; v <= 3999; v++) {
    int digits[4] = {v / 1000, v / 100 % 10, v / 10 % 10, v % 10};
    for (int p = 0; p < 4; p++) strcat(numerals[v], forms[p][digits[p]]);
    sizes[v] = (unsigned char)strlen(numerals[v]);
  }
  const char *symbols = "IVXLCDM";
  const int values[] = {1, 5, 10, 50, 100, 500, 1000};
  for (int k = 0; k < 7; k++) worth[(unsigned char)symbols[k]] = values[k];
  size_t held = 0;
  ssize_t got;
  while ((got = read(0, in, sizeof in)) > 0) {
    const char *p = in, *end = in + got, *line = in;
    for (; p < end; p++) {
      if (*p != '\n') continue;
      if (held > 0) {
        size_t n = (size_t)(p - line);
        if (held + n > sizeof carried) n = sizeof carried - held;
        memcpy(carried + held, line, n);
        convert(carried, held + n);
        held = 0;
      } else {
        convert(line, (size_t)(p - line));
      }
      line = p + 1;
    }
    size_t n = (size_t)(end - line);
    if (held + n > sizeof carried) n = sizeof carried - held;
    memcpy(carried + held, line, n);
    held += n;
  }
  if (held > 0) {
    convert(carried, held);
    used--; /* the last line had no newline */
  }
  flush();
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
