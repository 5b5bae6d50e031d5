#!/usr/bin/env bash
# Times roman.hpp's to_chars and from_chars beside romanize and deromanize of
# npm's romans 3.1, in one run: over the canonical uppercase numerals of
# 1..3999, each side makes three warm-up passes, then takes the mean time per
# value over 200 passes (lengths or values summed, so that nothing is left
# out). The two sides run alternately RUNS times; the median of each is
# printed with its ratio. romans is installed into a temporary folder; when
# node or npm is missing, or the install fails, the comparison is skipped
# with a message (and exit status 0).
#
# usage: bench/compare_romans.sh [HPP_SIDE_BY_SIDE] [RUNS]
set -euo pipefail
exe=${1:-build/release/bench/hpp_side_by_side}
runs=${2:-5}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

skip() { echo "npm romans comparison skipped: $*"; exit 0; }
command -v node >/dev/null || skip "node is not installed"
command -v npm >/dev/null || skip "npm is not installed"
if ! npm install --prefix "$work" --no-audit --no-fund --no-save --silent romans@3.1 \
  >"$work/npm.log" 2>&1; then
  skip "npm could not install romans@3.1 ($(tail -n 1 "$work/npm.log"))"
fi

cat >"$work/time.js" <<'JS'
const romans = require(process.argv[2]);
const values = 3999, warmUps = 3, passes = 200;
const texts = [];
for (let n = 1; n <= values; n++) texts.push(romans.romanize(n));

// The mean nanoseconds per value of pass, after the warm-up passes.
function nanosecondsPerValue(pass) {
  let sum = 0;
  for (let k = 0; k < warmUps; k++) sum += pass();
  const start = process.hrtime.bigint();
  for (let k = 0; k < passes; k++) sum += pass();
  const elapsed = Number(process.hrtime.bigint() - start);
  if (sum === 0) throw new Error("nothing was converted");
  return elapsed / (passes * values);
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

for ((k = 0; k < runs; k++)); do
  "$exe" >>"$work/ours"
  node "$work/time.js" "$work/node_modules/romans" >>"$work/theirs"
done

median() {  # name file: the median of name's figures in file
  awk -v name="$1" '$1 == name { print $2 }' "$2" | sort -g |
    awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'
}
printf '%d runs of each, medians in ns per value\n' "$runs"
printf '%-12s %8s   %-12s %8s %8s\n' roman.hpp ns romans ns ratio
row() {  # ours theirs
  local a b
  a=$(median "$1" "$work/ours")
  b=$(median "$2" "$work/theirs")
  printf '%-12s %8.2f   %-12s %8.2f %7.1fx\n' "$1" "$a" "$2" "$b" "$(echo "$b / $a" | bc -l)"
}
row to_chars romanize
row from_chars deromanize
