// Benchmarks of the conversion routines and the self-check, with two floors
// (copying and measuring the canonical texts) to read them against.

#include "convert.h"
#include "roman.h"
#include "roman.hpp"
#include "unit_test.h"

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kValues = 3999;

const std::vector<std::string> &canonicalTexts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> all;
    char buf[50];
    for (int n = 1; n <= kValues; n++) all.emplace_back(decimalToRoman(n, buf));
    return all;
  }();
  return texts;
}

// Reports the time per value (per_value) besides the time per iteration.
void perValue(benchmark::State &state) {
  state.counters["per_value"] = benchmark::Counter(
      kValues, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

template <char *(*Encode)(int, char *)>
void BM_Encode(benchmark::State &state) {
  char buf[50];
  for (auto _ : state) {
    for (int n = 1; n <= kValues; n++) {
      benchmark::DoNotOptimize(Encode(n, buf));
      benchmark::ClobberMemory();
    }
  }
  perValue(state);
}
BENCHMARK(BM_Encode<decimalToRoman>)->Name("decimalToRoman/canonical");
BENCHMARK(BM_Encode<decimalToRoman1>)->Name("decimalToRoman1/canonical");
BENCHMARK(BM_Encode<decimalToRoman2>)->Name("decimalToRoman2/canonical");

template <int (*Read)(const char *)>
void BM_ReadCanonical(benchmark::State &state) {
  const std::vector<std::string> &texts = canonicalTexts();
  for (auto _ : state) {
    for (const std::string &text : texts) benchmark::DoNotOptimize(Read(text.c_str()));
  }
  perValue(state);
}
BENCHMARK(BM_ReadCanonical<romanToDecimal>)->Name("romanToDecimal/canonical");
BENCHMARK(BM_ReadCanonical<isLegal>)->Name("isLegal/canonical");

// roman.hpp: the same values and texts, through to_chars and from_chars.
void BM_ToChars(benchmark::State &state) {
  char buf[roman::max_size];
  for (auto _ : state) {
    for (int n = 1; n <= kValues; n++) {
      benchmark::DoNotOptimize(roman::to_chars(buf, buf + sizeof buf, n).ptr);
      benchmark::ClobberMemory();
    }
  }
  perValue(state);
}
BENCHMARK(BM_ToChars)->Name("to_chars/canonical");

void BM_FromChars(benchmark::State &state) {
  const std::vector<std::string> &texts = canonicalTexts();
  for (auto _ : state) {
    for (const std::string &text : texts) {
      int value = 0;
      benchmark::DoNotOptimize(roman::from_chars(text.data(), text.data() + text.size(), value));
      benchmark::DoNotOptimize(value);
    }
  }
  perValue(state);
}
BENCHMARK(BM_FromChars)->Name("from_chars/canonical");

// The values 1..3999 in a fixed shuffled order, as a program meets them, not
// 1, 2, 3, ..., so that no branch learns the lengths of the numerals.
const std::vector<int> &shuffledValues() {
  static const std::vector<int> values = [] {
    std::vector<int> all;
    for (int n = 1; n <= kValues; n++) all.push_back(n);
    std::shuffle(all.begin(), all.end(), std::mt19937(12345));
    return all;
  }();
  return values;
}

// Each canonical numeral in a row of 16 bytes, for the floors below.
struct NumeralRows {
  char text[kValues + 1][16] = {};
  unsigned char size[kValues + 1] = {};
};
const NumeralRows &numeralRows() {
  static const NumeralRows rows = [] {
    NumeralRows all;
    for (int n = 1; n <= kValues; n++) {
      const std::string &text = canonicalTexts()[static_cast<size_t>(n - 1)];
      memcpy(all.text[n], text.data(), text.size());
      all.size[n] = static_cast<unsigned char>(text.size());
    }
    return all;
  }();
  return rows;
}

// to_chars and from_chars over the shuffled values, each result used (its
// length and first byte, or its value), beside two floors of the same work:
// a copy of the numeral's whole row, and a reader that sums the symbols and
// checks the sum's row.
// Runs work on each of the shuffled values, summing what it gives.
template <class Work>
void sumOverShuffled(benchmark::State &state, Work work) {
  const std::vector<int> &values = shuffledValues();
  for (auto _ : state) {
    long sum = 0;
    for (int n : values) sum += work(n);
    benchmark::DoNotOptimize(sum);
  }
  perValue(state);
}

void BM_ToCharsShuffled(benchmark::State &state) {
  char buf[roman::max_size];
  sumOverShuffled(
      state, [&](int n) { return roman::to_chars(buf, buf + sizeof buf, n).ptr - buf + buf[0]; });
}
BENCHMARK(BM_ToCharsShuffled)->Name("to_chars/shuffled");

void BM_RowCopyShuffled(benchmark::State &state) {
  const NumeralRows &rows = numeralRows();
  char buf[16];
  sumOverShuffled(state, [&](int n) {
    memcpy(buf, rows.text[n], 16);
    return rows.size[n] + buf[0];
  });
}
BENCHMARK(BM_RowCopyShuffled)->Name("floor/row_copy_shuffled");

void BM_FromCharsShuffled(benchmark::State &state) {
  const NumeralRows &rows = numeralRows();
  sumOverShuffled(state, [&](int n) {
    int value = 0;
    roman::from_chars(rows.text[n], rows.text[n] + rows.size[n], value);
    return value;
  });
}
BENCHMARK(BM_FromCharsShuffled)->Name("from_chars/shuffled");

// The sum of the symbols, each before a larger one counting against it,
// then the numeral of the sum's row compared with the text.
int sumAndCheck(const NumeralRows &rows, const char *text, size_t size) {
  static const std::array<int, 128> worth = [] {
    std::array<int, 128> all{};
    const char symbols[] = "IVXLCDM";
    const int values[] = {1, 5, 10, 50, 100, 500, 1000};
    for (int k = 0; k < 7; k++) all[static_cast<unsigned char>(symbols[k])] = values[k];
    return all;
  }();
  int sum = 0;
  size_t k = 0;
  for (int before = 0; k < size; k++) {
    const int symbol = worth[text[k] & 0x7F];
    if (symbol == 0) break;
    sum += symbol > before ? symbol - 2 * before : symbol;
    before = symbol;
  }
  if (sum < 1 || sum > kValues || rows.size[sum] != k || memcmp(rows.text[sum], text, k) != 0) {
    return -1;
  }
  return sum;
}

void BM_SumCheckShuffled(benchmark::State &state) {
  const NumeralRows &rows = numeralRows();
  sumOverShuffled(state, [&](int n) { return sumAndCheck(rows, rows.text[n], rows.size[n]); });
}
BENCHMARK(BM_SumCheckShuffled)->Name("floor/sum_check_shuffled");

// The numerals of 1..3999 with no subtraction, as clocks write IIII: each
// digit of a place in its one and five (4 is IIII, 9 VIIII, 900 DCCCC).
const std::vector<std::string> &additiveTexts() {
  static const std::vector<std::string> texts = [] {
    struct Place {
      int unit;
      char one, five;
    };
    const Place places[] = {
        {1000, 'M', 0  },
        {100,  'C', 'D'},
        {10,   'X', 'L'},
        {1,    'I', 'V'},
    };
    std::vector<std::string> all;
    for (int n = 1; n <= kValues; n++) {
      std::string text;
      for (const Place &place : places) {
        int digit = n / place.unit % 10;
        if (digit >= 5) text += place.five;
        text.append(static_cast<size_t>(digit % 5), place.one);
      }
      all.push_back(text);
    }
    return all;
  }();
  return texts;
}

// from_chars with style::lenient over the canonical numerals, then over the
// additive ones.
void BM_FromCharsLenient(benchmark::State &state, const std::vector<std::string> &(*texts)()) {
  const std::vector<std::string> &all = texts();
  for (auto _ : state) {
    for (const std::string &text : all) {
      int value = 0;
      benchmark::DoNotOptimize(
          roman::from_chars(text.data(), text.data() + text.size(), value, roman::style::lenient));
      benchmark::DoNotOptimize(value);
    }
  }
  perValue(state);
}
BENCHMARK_CAPTURE(BM_FromCharsLenient, canonical, canonicalTexts)->Name("from_chars/lenient");
BENCHMARK_CAPTURE(BM_FromCharsLenient, additive, additiveTexts)
    ->Name("from_chars/lenient_additive");

// Every value the vinculum adds, 4000..3,999,999, per iteration.
void BM_ToCharsVinculum(benchmark::State &state) {
  constexpr int kFirst = 4000;
  constexpr int kLast = 3999999;
  char buf[roman::max_size];
  for (auto _ : state) {
    for (int n = kFirst; n <= kLast; n++) {
      benchmark::DoNotOptimize(
          roman::to_chars(buf, buf + sizeof buf, n, roman::style::vinculum).ptr);
      benchmark::ClobberMemory();
    }
  }
  state.counters["per_value"] =
      benchmark::Counter(kLast - kFirst + 1, benchmark::Counter::kIsIterationInvariantRate |
                                                 benchmark::Counter::kInvert);
}
BENCHMARK(BM_ToCharsVinculum)->Name("to_chars/vinculum")->Unit(benchmark::kMillisecond);

// A canonical prefix followed by a long non-canonical tail of mixed symbols.
std::string longText(size_t length) {
  std::string text = "MCMXC";
  const char tail[] = "IVXLCDM";
  while (text.size() < length) text += tail[text.size() % 7];
  return text;
}

template <int (*Read)(const char *)>
void BM_ReadLong(benchmark::State &state) {
  const std::string text = longText(static_cast<size_t>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(Read(text.c_str()));
  state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadLong<romanToDecimal>)
    ->Name("romanToDecimal/long")
    ->Arg(1 << 10)
    ->Arg(64 << 10)
    ->Arg(1 << 20);
BENCHMARK(BM_ReadLong<isLegal>)->Name("isLegal/long")->Arg(1 << 10)->Arg(64 << 10)->Arg(1 << 20);

#ifdef ROMAN_BENCH_SELF_CHECK
// unitTest prints through stdout, which is pointed at the null device meanwhile.
void BM_UnitTest(benchmark::State &state) {
  fflush(stdout);
  int saved = dup(STDOUT_FILENO);
  int null = open("/dev/null", O_WRONLY);
  dup2(null, STDOUT_FILENO);
  for (auto _ : state) unitTest();
  fflush(stdout);
  dup2(saved, STDOUT_FILENO);
  close(null);
  close(saved);
}
BENCHMARK(BM_UnitTest)->Name("unitTest")->Unit(benchmark::kMicrosecond);
#endif

// roman-convert's engine on one million lines in memory, numbers and
// numerals alternating, its output thrown away.
void BM_ConvertLines(benchmark::State &state) {
  const std::vector<std::string> &texts = canonicalTexts();
  std::string input;
  for (int k = 0; k < 1000000; k++) {
    int n = k % kValues + 1;
    input += k % 2 == 0 ? std::to_string(n) : texts[n - 1];
    input += '\n';
  }
  // Written in blocks to the null device, as the command writes to a file.
  FILE *null = fopen("/dev/null", "wb");
  setvbuf(null, nullptr, _IONBF, 0);
  for (auto _ : state) {
    romanconvert::Output out(null);
    romanconvert::Output diag;
    romanconvert::Messages messages("roman-convert", diag);
    romanconvert::Converter converter({}, out, messages);
    converter.feed(input);
    converter.finish();
    out.flush();
  }
  fclose(null);
  state.counters["per_line"] = benchmark::Counter(
      1000000, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(input.size()));
}
BENCHMARK(BM_ConvertLines)->Name("roman-convert/1M_lines")->Unit(benchmark::kMillisecond);

// Floors: the least any encoder (a copy of its text) or reader (one pass
// over the text) could cost.
void BM_CopyFloor(benchmark::State &state) {
  const std::vector<std::string> &texts = canonicalTexts();
  char buf[50];
  for (auto _ : state) {
    for (const std::string &text : texts) {
      memcpy(buf, text.c_str(), text.size() + 1);
      benchmark::DoNotOptimize(buf);
      benchmark::ClobberMemory();
    }
  }
  perValue(state);
}
BENCHMARK(BM_CopyFloor)->Name("floor/copy");

void BM_StrlenFloor(benchmark::State &state) {
  const std::vector<std::string> &texts = canonicalTexts();
  for (auto _ : state) {
    for (const std::string &text : texts) {
      const char *s = text.c_str();
      benchmark::DoNotOptimize(s);
      benchmark::DoNotOptimize(strlen(s));
    }
  }
  perValue(state);
}
BENCHMARK(BM_StrlenFloor)->Name("floor/strlen");

}  // namespace

BENCHMARK_MAIN();
