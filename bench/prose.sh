#!/usr/bin/env bash
# Times roman-convert on running text beside a word count of the same text:
# `roman-convert -w` and `roman-convert -f - --invalid=ignore` against
# `LC_ALL=C.UTF-8 wc -w`. The text is made here, never committed: the files
# of Debian's fortunes package (quotations, laws, signatures and code) joined
# and repeated up to MEGABYTES MB. All run pinned to one core (CPU), RUNS
# rounds of each command once in turn, from a different one each round; the
# script prints each command's median and its ratio to wc -w's.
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

# The text files of the package: not its .dat indexes, nor the .u8 links.
sources=$(find "$fortunes" -maxdepth 1 -type f ! -name '*.dat' 2>/dev/null | sort)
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

# Wall-clock seconds of running "$@" with the text on stdin.
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" <"$work/input" >/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

count_words() { LC_ALL=C.UTF-8 wc -w; }
words() { "$exe" -w; }
fields() { "$exe" -f - --invalid=ignore; }
names=("wc -w (C.UTF-8)" "roman-convert -w" "roman-convert -f - --invalid=ignore")
commands=(count_words words fields)

for ((round = 0; round < runs; round++)); do
  for ((j = 0; j < ${#commands[@]}; j++)); do
    k=$(((round + j) % ${#commands[@]}))
    seconds "${commands[$k]}" >>"$work/times-$k"
  done
done
median() { sort -g "$1" | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }

reference=$(median "$work/times-0")
printf '%-38s %10s %10s\n' command seconds ratio
for k in "${!commands[@]}"; do
  t=$(median "$work/times-$k")
  printf '%-38s %10.3f %9.2fx\n' "${names[$k]}" "$t" "$(echo "$t / $reference" | bc -l)"
done
