# Sourced by the side-by-side timings. With the input in "$work/input", the
# commands to time in the array `commands` and their names in `names`,
# time_rounds RUNS runs every command once a round, RUNS rounds, each round
# from a different one, so that all share the machine's ups and downs; then
# prints each command's median in seconds and its ratio to the first's.

# Wall-clock seconds of running "$@" with the input on stdin.
seconds() {
  local start end
  start=$(date +%s.%N)
  "$@" <"$work/input" >/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}

median() { sort -g "$1" | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }'; }

time_rounds() {
  local runs=$1 round j k first t
  for ((round = 0; round < runs; round++)); do
    for ((j = 0; j < ${#commands[@]}; j++)); do
      k=$(((round + j) % ${#commands[@]}))
      seconds "${commands[$k]}" >>"$work/times-$k"
    done
  done
  first=$(median "$work/times-0")
  printf '%-38s %10s %10s\n' command seconds ratio
  for k in "${!commands[@]}"; do
    t=$(median "$work/times-$k")
    printf '%-38s %10.3f %9.2fx\n' "${names[$k]}" "$t" "$(echo "$t / $first" | bc -l)"
  done
}
