#!/usr/bin/env bash
# Times roman-convert on running text beside a copy, a replacement and a
# word count of the same text: `roman-convert -w` and `roman-convert -f -
# --invalid=ignore` against `tr a a`, `sed` and `LC_ALL=C.UTF-8 wc -w`. The
# text is made here, never committed: the files of Debian's fortunes
# package (quotations, laws, signatures and code) joined and repeated up to
# MEGABYTES MB. All run pinned to one core (CPU), RUNS rounds of each command
# once in turn, from a different one each round; the script prints each
# command's median and its ratio to tr's.
#
# usage: bench/prose.sh [ROMAN_CONVERT] [MEGABYTES] [RUNS] [CPU]
set -euo pipefail
exe=${1:-build/release/tools/roman-convert}
megabytes=${2:-50}
runs=${3:-11}
cpu=${4:-0}
# The script and all it runs stay on that one core.
if [ -z "${ROMAN_PROSE_PINNED:-}" ] && command -v taskset >/dev/null; then
  ROMAN_PROSE_PINNED=1 exec taskset -c "$cpu" "$0" "$exe" "$megabytes" "$runs" "$cpu"
fi
fortunes=/usr/share/games/fortunes
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=bench/rounds.sh
source "$(dirname "$0")/rounds.sh"

# The text files of the package: not its .dat indexes, nor the .u8 links.
sources=$(find "$fortunes" -maxdepth 1 -type f ! -name '*.dat' 2>/dev/null | sort || true)
if [ -z "$sources" ]; then
  echo "prose.sh: no fortunes files in $fortunes (apt-get install fortunes): skipped"
  exit 0
fi
# shellcheck disable=SC2086
cat $sources >"$work/once"
bytes=$((megabytes * 1024 * 1024))
: >"$work/input"
while [ "$(wc -c <"$work/input")" -lt "$bytes" ]; do
  cat "$work/once" >>"$work/input"
done
head -c "$bytes" "$work/input" >"$work/text" && mv "$work/text" "$work/input"
pinned="not pinned (no taskset)"
[ -n "${ROMAN_PROSE_PINNED:-}" ] && pinned="pinned to CPU $cpu"
printf '%d bytes of fortunes, %s\n\n' "$bytes" "$pinned"

# tr passes each byte through a table and writes the same bytes: the cost of
# a copy that looks at every byte, against which the others are given.
copy() { tr a a; }
replace() { sed -E 's/\bXII\b/12/g'; }
count_words() { LC_ALL=C.UTF-8 wc -w; }
words() { "$exe" -w; }
fields() { "$exe" -f - --invalid=ignore; }
names=("tr a a" "sed -E 's/\bXII\b/12/g'" "wc -w (C.UTF-8)" "roman-convert -w"
  "roman-convert -f - --invalid=ignore")
commands=(copy replace count_words words fields)

time_rounds "$runs"
