// roman.hpp's half of compare_romans.sh: to_chars and from_chars timed by the
// method the script's JavaScript half uses for npm's romans, so that the two
// read side by side: over the canonical uppercase numerals of 1..3999, three
// warm-up passes, then five blocks of 200 passes, of which the median block's
// mean time per value is kept, with the lengths written and the values read
// summed so that nothing is left out.
// Prints "to_chars NS" and "from_chars NS", in nanoseconds per value.

#include "roman.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr int kValues = 3999;
constexpr int kWarmUps = 3;
constexpr int kBlocks = 5;
constexpr int kPasses = 200;

// Runs pass kWarmUps times, then kBlocks blocks of kPasses times on the
// clock; the median block's mean nanoseconds per value.
template <class Pass>
double nanosecondsPerValue(Pass pass) {
  long long sum = 0;
  for (int k = 0; k < kWarmUps; k++) sum += pass();
  double times[kBlocks];
  for (double &time : times) {
    auto start = std::chrono::steady_clock::now();
    for (int k = 0; k < kPasses; k++) {
      sum += pass();
      benchmark::DoNotOptimize(sum);
      benchmark::ClobberMemory();
    }
    std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    time = elapsed.count() / (static_cast<double>(kPasses) * kValues);
  }
  std::sort(std::begin(times), std::end(times));
  return times[kBlocks / 2];
}

}  // namespace

int main() {
  std::vector<std::string> texts;
  for (int n = 1; n <= kValues; n++) texts.emplace_back(roman::to_roman(n)->view());

  double write = nanosecondsPerValue([] {
    char buf[roman::max_size];
    long long length = 0;
    for (int n = 1; n <= kValues; n++)
      length += roman::to_chars(buf, buf + sizeof buf, n).ptr - buf;
    return length;
  });
  double read = nanosecondsPerValue([&texts] {
    long long total = 0;
    for (const std::string &text : texts) {
      int value = 0;
      roman::from_chars(text.data(), text.data() + text.size(), value);
      total += value;
    }
    return total;
  });
  printf("to_chars %.2f\nfrom_chars %.2f\n", write, read);
  return 0;
}
