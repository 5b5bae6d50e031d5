// Fuzz target: roman.hpp's reader and writer on any bytes, held to each other
// and to the C routines.
//
// Text: from_chars on the bytes, with style::vinculum and without, must give
// one of its three results, each as its contract says, the two readings
// agreeing; what it accepts must be the run from_roman accepts and, its
// Unicode numerals spelt out in letters and folded to uppercase, exactly the
// numeral to_chars writes for the value (with bars when read with the
// vinculum). A run of uppercase
// letters must be accepted exactly when isLegal accepts it, with
// romanToDecimal's value. read_symbol must read the text's first character
// as spelt out, with every bar after it and no other byte, or nothing when
// it is no symbol.
// Int: the bytes read as an int must write what decimalToRoman writes, and,
// with the vinculum, what to_chars writes for it, in every style, must read
// back to the same value.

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

using roman::style;
constexpr style kStyles[] = {style::upper, style::lower, style::unicode,
                             style::lower | style::unicode};

std::string written(int value, style s = style::upper) {
  char buf[roman::max_size];
  std::to_chars_result result = roman::to_chars(buf, buf + sizeof buf, value, s);
  return result.ec == std::errc{} ? std::string(buf, result.ptr) : std::string();
}

// What from_chars makes of text with style s.
struct Read {
  std::from_chars_result result;
  int value;
};
Read read(std::string_view text, style s) {
  int value = -7;
  std::from_chars_result result =
      roman::from_chars(text.data(), text.data() + text.size(), value, s);
  return {result, value};
}

void checkText(std::string_view text) {
  const char *first = text.data();
  const char *last = first + text.size();
  Read plain = read(text, style::upper);
  Read barred = read(text, style::vinculum);
  require((barred.result.ec == std::errc::invalid_argument) ==
              (plain.result.ec == std::errc::invalid_argument),
          "the vinculum refuses other texts", text);
  require(barred.result.ptr == plain.result.ptr, "the vinculum reads another run", text);
  if (plain.result.ec == std::errc{}) {
    require(barred.value == plain.value, "the vinculum reads another value", text);
  }
  require((plain.result.ec == std::errc::result_out_of_range) == (barred.value >= 4000),
          "out of range without the vinculum is not 4000 and more with it", text);
  for (const Read &r : {plain, barred}) {
    require(r.result.ec == std::errc{} || r.value == -7, "an error set the value", text);
  }
  require(roman::from_roman(text).has_value() ==
              (plain.result.ec == std::errc{} && plain.result.ptr == last),
          "from_roman and from_chars disagree on the whole text", text);
  require(roman::from_roman(text, style::vinculum).has_value() ==
              (barred.result.ec == std::errc{} && barred.result.ptr == last),
          "from_roman and from_chars disagree on the whole text with the vinculum", text);

  if (barred.result.ec == std::errc::invalid_argument) {
    require(barred.result.ptr == first, "a refusal moved", text);
    return;
  }
  require(barred.result.ec == std::errc{}, "an error from_chars does not give", text);
  require(barred.result.ptr > first && barred.result.ptr <= last, "result outside the text", text);
  std::string_view run(first, static_cast<size_t>(barred.result.ptr - first));
  int value = barred.value;
  require(value >= 0 && value <= 3999999, "value out of range", text);
  require(roman::from_roman(run, style::vinculum) == value, "from_roman refuses the run", text);
  if (value == 0) {
    require(spelt(run) == "ZERO", "0 from something else than ZERO", text);
    return;
  }
  require(spelt(run) == written(value, style::vinculum), "accepted text is not canonical", text);
}

void checkSymbol(std::string_view text) {
  const roman::symbol_char c = roman::read_symbol(text.data(), text.data() + text.size());
  const std::string_view bar = "\u0305";
  if (c.size == 0) {
    require(c.symbols.empty() && c.bars == 0, "read_symbol read nothing, yet gave symbols", text);
    std::string head = spelt(text.substr(0, 3));
    require(head.empty() || std::string_view("IVXLCDM").find(head[0]) == std::string_view::npos,
            "read_symbol missed a symbol", text);
    return;
  }
  require(c.size <= text.size() && c.bars >= 0, "read_symbol read past the text", text);
  const size_t base = c.size - 2 * static_cast<size_t>(c.bars);
  require(base == 1 || base == 3, "read_symbol's character is neither a letter nor a numeral",
          text);
  require(spelt(text.substr(0, base)) == c.symbols, "read_symbol spells its character otherwise",
          text);
  for (size_t k = base; k < c.size; k += 2) {
    require(text.substr(k, 2) == bar, "read_symbol took a byte that is no bar", text);
  }
  require(text.substr(c.size, 2) != bar, "read_symbol left a bar behind", text);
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
  for (style s : kStyles) {
    require(roman::from_roman(written(n, s)) == n, "a written numeral reads back wrong", detail);
  }
}

void checkBarredValue(int n) {
  std::string detail = std::to_string(n);
  bool inRange = n >= 0 && n <= 3999999;
  for (style s : kStyles) {
    std::string text = written(n, s | style::vinculum);
    require(text.empty() != inRange, "the vinculum's range", detail);
    if (!inRange) continue;
    require(text.size() <= roman::max_size, "numeral longer than max_size", detail);
    require(n > 3999 || text == written(n, s), "the vinculum changes a value below 4000", detail);
    require(roman::from_roman(text, style::vinculum) == n, "a barred numeral reads back wrong",
            detail);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  std::string_view text(reinterpret_cast<const char *>(data), size);
  checkText(text);
  checkSymbol(text);
  checkAgainstTheRoutines(text);
  int n = 0;
  if (size != 0) memcpy(&n, data, size < sizeof n ? size : sizeof n);
  checkValue(n);
  checkBarredValue(n);
  // Most ints are far past 3,999,999: the same bytes folded into its range.
  checkBarredValue(static_cast<int>(static_cast<unsigned>(n) % 4000000));
  return 0;
}
