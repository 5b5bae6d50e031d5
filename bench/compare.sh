#!/usr/bin/env bash
# Times roman-convert on a file of LINES lines (numbers and numerals
# alternating) beside cat of the same file and the Perl and Python one-liners
# a user would otherwise write with Debian's Roman modules (libroman-perl,
# python3-roman), all in one run, and prints each median of RUNS runs with
# its ratio to roman-convert. A tool that is not installed is skipped.
#
# usage: bench/compare.sh [ROMAN_CONVERT] [LINES] [RUNS]
set -euo pipefail
exe=${1:-build/release/tools/roman-convert}
lines=${2:-1000000}
runs=${3:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

seq 1 "$lines" | awk '{ print ($1 % 3999) + 1 }' >"$work/numbers"
"$exe" <"$work/numbers" >"$work/numerals"
paste -d '\n' "$work/numbers" "$work/numerals" | awk -v n="$lines" 'NR <= n' >"$work/input"
printf '%d lines, %d bytes\n\n' "$lines" "$(wc -c <"$work/input")"

# Median wall-clock seconds of running "$@" with the input on stdin.
median_seconds() {
  local k times=()
  for ((k = 0; k < runs; k++)); do
    local start end
    start=$(date +%s.%N)
    "$@" <"$work/input" >/dev/null
    end=$(date +%s.%N)
    times+=("$(echo "$end - $start" | bc -l)")
  done
  printf '%s\n' "${times[@]}" | sort -g | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}

perl_oneliner() { perl -MRoman -lne 'print isroman($_) ? arabic($_) : Roman($_)'; }
python_oneliner() {
  /usr/bin/python3 -c 'import sys, roman
for line in sys.stdin:
    s = line.strip()
    print(roman.toRoman(int(s)) if s.isdigit() else roman.fromRoman(s))'
}

ours=$(median_seconds "$exe")
printf '%-28s %10s %10s\n' command seconds ratio
printf '%-28s %10.3f %10s\n' roman-convert "$ours" 1.0x
report() {  # name command...
  local name=$1
  shift
  local t
  t=$(median_seconds "$@")
  printf '%-28s %10.3f %9.1fx\n' "$name" "$t" "$(echo "$t / $ours" | bc -l)"
}
report cat cat
if perl -MRoman -e 1 2>/dev/null; then
  report "perl -MRoman (one-liner)" perl_oneliner
else
  echo "perl Roman module not installed (libroman-perl): skipped"
fi
if /usr/bin/python3 -c 'import roman' 2>/dev/null; then
  report "python3 roman (one-liner)" python_oneliner
else
  echo "python3 roman module not installed (python3-roman): skipped"
fi
