#!/usr/bin/env bash
# Times roman.hpp's to_chars and from_chars beside romanize and deromanize of
# npm's romans 3.1, over the canonical uppercase numerals of 1..3999. Each
# side is one process that makes three warm-up passes, then times five blocks
# of 200 passes and prints the median block's mean time per value (lengths or
# values summed, so that nothing is left out). The two sides run in turn,
# RUNS times each, on whatever core the system gives them: pinning both to
# one core slows node, whose compiler runs in threads of its own. The median
# of each side's RUNS figures is printed with its spread (lowest and highest)
# and the ratio of the medians, under the name of the CPU.
#
# romans is installed, with npm's cache, into a temporary folder removed on
# exit: nothing is written into HOME. When node or npm is missing, or the
# install fails, the comparison is skipped with a message (and exit status 0).
#
# usage: bench/compare_romans.sh [HPP_SIDE_BY_SIDE] [RUNS]
set -euo pipefail
exe=${1:-build/release/bench/hpp_side_by_side}
runs=${2:-11}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

skip() { echo "npm romans comparison skipped: $*"; exit 0; }
command -v node >/dev/null || skip "node is not installed"
command -v npm >/dev/null || skip "npm is not installed"
export npm_config_cache=$work/npm-cache npm_config_update_notifier=false
if ! npm install --prefix "$work" --no-audit --no-fund --no-save --loglevel=error romans@3.1 \
  >"$work/npm.log" 2>&1; then
  skip "npm could not install romans@3.1 ($(grep -m 1 . "$work/npm.log" || echo 'no message'))"
fi

cat >"$work/time.js" <<'JS'
const romans = require(process.argv[2]);
const values = 3999, warmUps = 3, blocks = 5, passes = 200;
const texts = [];
for (let n = 1; n <= values; n++) texts.push(romans.romanize(n));

// The median block's mean nanoseconds per value of pass, after the warm-ups.
function nanosecondsPerValue(pass) {
  let sum = 0;
  for (let k = 0; k < warmUps; k++) sum += pass();
  const times = [];
  for (let b = 0; b < blocks; b++) {
    const start = process.hrtime.bigint();
    for (let k = 0; k < passes; k++) sum += pass();
    times.push(Number(process.hrtime.bigint() - start) / (passes * values));
  }
  if (sum === 0) throw new Error("nothing was converted");
  return times.sort((a, b) => a - b)[blocks >> 1];
}

const write = nanosecondsPerValue(() => {
  let length = 0;
  for (let n = 1; n <= values; n++) length += romans.romanize(n).length;
  return length;
});
const read = nanosecondsPerValue(() => {
  let total = 0;
  for (const text of texts) total += romans.deromanize(text);
  return total;
});
console.log(`romanize ${write.toFixed(2)}\nderomanize ${read.toFixed(2)}`);
JS

ours() { "$exe" >>"$work/ours"; }
theirs() { node "$work/time.js" "$work/node_modules/romans" >>"$work/theirs"; }
# Each side goes first in every other round, so that neither always runs on
# a machine the other has just warmed or cooled.
for ((k = 0; k < runs; k++)); do
  if ((k % 2 == 0)); then ours && theirs; else theirs && ours; fi
done

cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo 2>/dev/null | head -n 1)
stats() {  # name file: the median, lowest and highest of name's figures in file
  awk -v name="$1" '$1 == name { print $2 }' "$2" | sort -g |
    awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)], t[1], t[NR] }'
}
printf '%s; each side run %d times, in turn; ns per value: median (lowest-highest)\n' \
  "${cpu:-$(uname -m)}" "$runs"
printf '%-11s %-20s %-11s %-20s %s\n' roman.hpp ns romans ns ratio
row() {  # ours theirs
  local a b
  read -r -a a <<<"$(stats "$1" "$work/ours")"
  read -r -a b <<<"$(stats "$2" "$work/theirs")"
  printf '%-11s %-20s %-11s %-20s %.1fx\n' "$1" "${a[0]} (${a[1]}-${a[2]})" \
    "$2" "${b[0]} (${b[1]}-${b[2]})" "$(echo "${b[0]} / ${a[0]}" | bc -l)"
}
row to_chars romanize
row from_chars deromanize
