// Fuzz target: roman.hpp's reader and writer on any bytes, held to each other
// and to the C routines.
//
// Text: from_chars on the bytes must give one of its three results, each as
// its contract says; what it accepts must be the run from_roman accepts,
// and, its Unicode numerals spelt out in letters and folded to uppercase,
// exactly the numeral to_chars writes for the value. A run of uppercase
// letters must be accepted exactly when isLegal accepts it, with
// romanToDecimal's value.
// Int: the bytes read as an int must write what decimalToRoman writes, in
// every style read back to the same value.

#include "roman.h"
#include "roman.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void require(bool ok, const char *what, std::string_view detail) {
  if (ok) return;
  fprintf(stderr, "hpp_fuzz: %s: \"%.*s\"\n", what, static_cast<int>(detail.size()), detail.data());
  abort();
}

// The text in uppercase letters: U+2160..U+217F spelt out as the symbols
// they stand for, ASCII letters folded, every other byte kept.
std::string spelt(std::string_view text) {
  static const char *const numerals[16] = {"I",  "II", "III", "IV",  "V", "VI", "VII", "VIII",
                                           "IX", "X",  "XI",  "XII", "L", "C",  "D",   "M"};
  std::string out;
  for (size_t k = 0; k < text.size(); k++) {
    auto u = static_cast<unsigned char>(text[k]);
    if (u == 0xE2 && k + 2 < text.size() && text[k + 1] == '\x85' &&
        static_cast<unsigned char>(text[k + 2]) >= 0xA0 &&
        static_cast<unsigned char>(text[k + 2]) <= 0xBF) {
      out += numerals[static_cast<unsigned char>(text[k + 2]) & 0x0F];
      k += 2;
    } else {
      out += u >= 'a' && u <= 'z' ? static_cast<char>(u - 'a' + 'A') : text[k];
    }
  }
  return out;
}

std::string written(int value, roman::style s = roman::style::upper) {
  char buf[roman::max_size];
  std::to_chars_result result = roman::to_chars(buf, buf + sizeof buf, value, s);
  return result.ec == std::errc{} ? std::string(buf, result.ptr) : std::string();
}

void checkText(std::string_view text) {
  const char *first = text.data();
  const char *last = first + text.size();
  int value = -7;
  std::from_chars_result result = roman::from_chars(first, last, value);
  std::optional<int> whole = roman::from_roman(text);
  require(whole.has_value() == (result.ec == std::errc{} && result.ptr == last),
          "from_roman and from_chars disagree on the whole text", text);

  if (result.ec == std::errc::invalid_argument) {
    require(result.ptr == first && value == -7, "refusal moved or set something", text);
    return;
  }
  require(result.ptr > first && result.ptr <= last, "result points outside the text", text);
  std::string_view run(first, static_cast<size_t>(result.ptr - first));
  if (result.ec == std::errc::result_out_of_range) {
    require(value == -7, "out of range set the value", text);
    require(run.find("\xCC\x85") != std::string_view::npos, "out of range without a bar", text);
    return;
  }
  require(result.ec == std::errc{}, "an error from_chars does not give", text);
  require(value >= 0 && value <= 3999, "value out of range", text);
  require(roman::from_roman(run) == value, "from_roman refuses the run", text);
  if (value == 0) {
    require(spelt(run) == "ZERO", "0 from something else than ZERO", text);
    return;
  }
  require(spelt(run) == written(value), "accepted text is not canonical", text);
}

// Up to its first NUL the text is what a C caller would pass.
void checkAgainstTheRoutines(std::string_view text) {
  if (text.empty()) return;
  text = text.substr(0, strnlen(text.data(), text.size()));
  if (text.empty() || text.find_first_not_of("IVXLCDM") != std::string_view::npos) return;
  std::string c(text);
  std::optional<int> expected;
  if (isLegal(c.c_str()) == 1) expected = romanToDecimal(c.c_str());
  require(roman::from_roman(text) == expected, "from_roman disagrees with isLegal", text);
}

void checkValue(int n) {
  char buf[ROMAN_BUFFER_SIZE];
  std::string expected = decimalToRoman(n, buf);
  std::string detail = std::to_string(n);
  require(written(n) == expected, "to_chars differs from decimalToRoman", detail);
  require(roman::to_roman(n).has_value() == !expected.empty(), "to_roman's range", detail);
  if (expected.empty()) return;
  for (roman::style s : {roman::style::upper, roman::style::lower, roman::style::unicode,
                         roman::style::lower | roman::style::unicode}) {
    require(roman::from_roman(written(n, s)) == n, "a written numeral reads back wrong", detail);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string_view text(reinterpret_cast<const char *>(data), size);
  checkText(text);
  checkAgainstTheRoutines(text);
  int n = 0;
  if (size != 0) memcpy(&n, data, size < sizeof n ? size : sizeof n);
  checkValue(n);
  return 0;
}
