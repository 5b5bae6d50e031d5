// Fuzz target: roman::word_reader, the values that stand as words in
// running text, on any bytes.
//
// With the vinculum and lenient as the input's size says, the reader must
// find, in the text read whole and in two pieces cut where its first byte
// says, exactly the words and values that the plain reader of
// tests/words_reference.h finds, written step by step from the same rule;
// and read as records (lines, or NUL-ended as the size says), those it
// finds in each record read on its own.
// With a bound of a few bytes, it must find the same values whole and in
// windows of 2 * bound + 32 bytes, never leaving that much for the next
// call, and give every word longer than the bound that it gives as too
// long, without a value.

#include "../tests/words_reference.h"
#include "roman.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {

using roman::style;

void require(bool ok, const char *what, std::string_view detail) {
  if (ok) return;
  fprintf(stderr, "words_fuzz: %s: \"%.*s\"\n", what, static_cast<int>(detail.size()),
          detail.data());
  abort();
}

void checkWords(std::string_view text) {
  const bool vinculum = text.size() % 2 != 0;
  const bool lenient = text.size() % 4 >= 2;
  style s = vinculum ? style::vinculum : style::upper;
  if (lenient) s |= style::lenient;
  const std::vector<wordsref::Found> expected = wordsref::valuesInText(text, vinculum, lenient);
  const size_t cut = text.empty() ? 0 : static_cast<unsigned char>(text[0]) % (text.size() + 1);
  for (const std::vector<size_t> &cuts : {std::vector<size_t>{}, std::vector<size_t>{cut}}) {
    bool wellFormed = false;
    const std::vector<wordsref::Found> found =
        wordsref::foundByWordReader(text, s, cuts, static_cast<size_t>(-1), &wellFormed);
    require(wellFormed, "word_reader gives an empty word, or one outside what it was given", text);
    require(
        found == expected,
        cuts.empty() ? "word_reader differs from the rule" : "word_reader reads pieces otherwise",
        text);
  }
  // Read as records, each is read as a text of its own; a text of one
  // record is read so above.
  const char end = text.size() % 3 == 0 ? '\0' : '\n';
  if (text.find(end) == std::string_view::npos) return;
  const std::vector<wordsref::Found> inRecords =
      wordsref::valuesInRecords(text, vinculum, lenient, end);
  for (const std::vector<size_t> &cuts : {std::vector<size_t>{}, std::vector<size_t>{cut}}) {
    bool wellFormed = false;
    const std::vector<wordsref::Found> found =
        wordsref::foundInRecords(text, s, end, cuts, static_cast<size_t>(-1), &wellFormed);
    require(wellFormed, "next_in_records gives an empty word, or one outside what it was given",
            text);
    require(found == inRecords,
            cuts.empty() ? "next_in_records differs from its records read one by one"
                         : "next_in_records reads pieces otherwise",
            text);
  }
}

// A word of the reader with a bound: where it starts and ends, its value,
// whether it is too long.
struct Bounded {
  size_t first;
  size_t last;
  int value;
  bool tooLong;
  bool operator==(const Bounded &o) const {
    return first == o.first && last == o.last && value == o.value && tooLong == o.tooLong;
  }
};

// The words of text with the bound, given window bytes at a time (or all),
// the pieces of a word too long joined into one.
std::vector<Bounded> boundedWords(std::string_view text, style s, size_t bound, size_t window) {
  roman::word_reader reader(s, bound);
  std::vector<Bounded> words;
  const char *base = text.data();
  const char *end = base + text.size();
  const char *at = base;
  bool inLong = false;
  while (at != end) {
    const bool all = static_cast<size_t>(end - at) <= window;
    const char *given = all ? end : at + window;
    const roman::word_result word = reader.next(at, given, all);
    if (word.more) {
      require(static_cast<size_t>(given - word.first) < 2 * bound + 32,
              "word_reader leaves 2 * bound + 32 bytes or more for the next call", text);
      at = word.first;
      continue;
    }
    if (word.first == end) break;
    const auto first = static_cast<size_t>(word.first - base);
    const auto last = static_cast<size_t>(word.last - base);
    require(!word.too_long || word.value == 0, "a word too long has a value", text);
    // A piece that goes on with a word too long, with nothing between.
    if (inLong && !word.too_long && word.value == 0 && !words.empty() &&
        words.back().last == first) {
      words.back().last = last;
    } else {
      words.push_back({first, last, word.value, word.too_long});
    }
    inLong = words.back().tooLong;
    at = word.last;
  }
  return words;
}

// The words that have a value.
std::vector<Bounded> withValues(const std::vector<Bounded> &words) {
  std::vector<Bounded> values;
  for (const Bounded &word : words) {
    if (word.value != 0) values.push_back(word);
  }
  return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  const std::string_view text(reinterpret_cast<const char *>(data), size);
  checkWords(text);
  const style s = size % 2 != 0 ? style::vinculum : style::upper;
  const size_t bound = 1 + size % 8;
  const std::vector<Bounded> whole = boundedWords(text, s, bound, size);
  const std::vector<Bounded> windows = boundedWords(text, s, bound, 2 * bound + 32);
  // Which words of no value the reader gives, rather than passes over,
  // may depend on where a window ends; those of value may not.
  require(withValues(windows) == withValues(whole),
          "word_reader reads windows otherwise than the whole", text);
  for (const std::vector<Bounded> *words : {&whole, &windows}) {
    for (const Bounded &word : *words) {
      require(word.tooLong == (word.last - word.first > bound), "too long otherwise than its size",
              text);
    }
  }
  return 0;
}
