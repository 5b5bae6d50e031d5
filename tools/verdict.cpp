// The verdict on one value.

#include "verdict.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <utility>

namespace romanconvert {

namespace {

// Messages show a value's first 40 characters, a symbol and its bars counting as one.
constexpr size_t kShownChars = 40;

bool allDigits(std::string_view text) {
  for (char c : text) {
    if (!isDigit(c)) return false;
  }
  return !text.empty();
}

enum class Digits { None, Number, TooLarge };

// Whether text is all digits, and then whether it is a number of 0..largest
// (leading zeros allowed), in n: in one pass.
Digits readNumber(std::string_view text, int largest, int &n) {
  long long value = 0;
  for (char c : text) {
    if (!isDigit(c)) return Digits::None;
    // Past the largest value it only grows: the rest need only be digits.
    if (value <= largest) value = value * 10 + (c - '0');
  }
  if (text.empty()) return Digits::None;
  if (value > largest) return Digits::TooLarge;
  n = static_cast<int>(value);
  return Digits::Number;
}

// A verdict whose text is what write put in it.
template <class Write>
Verdict withText(Reason reason, Write write) {
  Verdict verdict;
  verdict.reason = reason;
  verdict.size =
      static_cast<size_t>(write(verdict.text, verdict.text + roman::max_size).ptr - verdict.text);
  return verdict;
}

void appendShownByte(std::string &shown, char c) {
  auto u = static_cast<unsigned char>(c);
  if (u >= 0x20 && u < 0x7F) {
    shown += c;
    return;
  }
  static const char hex[] = "0123456789abcdef";
  shown += "\\x";
  shown += hex[u >> 4];
  shown += hex[u & 0x0F];
}

// Whether text is all symbols, a bar (with the vinculum only) once after a
// character of one symbol.
bool allSymbols(std::string_view text, bool bars) {
  const char *p = text.data();
  const char *end = p + text.size();
  while (p != end) {
    roman::symbol_char c = roman::read_symbol(p, end);
    if (c.size == 0 || (c.bars > 0 && (!bars || c.bars > 1 || c.symbols.size() > 1))) return false;
    p += c.size;
  }
  return true;
}

Verdict invalid(Reason reason) {
  Verdict verdict;
  verdict.reason = reason;
  return verdict;
}

// Why text, which judge could not convert, is invalid: digits tells whether
// it is all digits, read what reading it as a numeral gave.
Verdict whyInvalid(std::string_view text, const Options &options, bool digits,
                   std::from_chars_result read) {
  const char *last = text.data() + text.size();
  if (digits || (text[0] == '-' && allDigits(text.substr(1))) ||
      (read.ptr == last && read.ec == std::errc::result_out_of_range)) {
    return invalid(Reason::OutOfRange);
  }
  // A numeral that --lenient would read is named in its canonical form.
  if (!options.lenient) {
    const roman::style style = styleOf(options);
    int n = 0;
    read = roman::from_chars(text.data(), last, n, style | roman::style::lenient);
    if (read.ptr == last && read.ec == std::errc{}) {
      Verdict verdict = withText(Reason::NotCanonical, [&](char *first, char *end) {
        return roman::to_chars(first, end, n, style);
      });
      verdict.suggested = n;
      return verdict;
    }
  }
  return invalid(allSymbols(text, options.vinculum) ? Reason::NotCanonical : Reason::NotAValue);
}

// Writes value in decimal at first, as std::to_chars does. A value of up to
// eight digits, with room for eight bytes, on a machine that stores a word's
// lowest byte first, has its digits put together in one word and stored at
// once: the copy that writes them out then reads them in one load, which
// waits long for digits stored one or two at a time (as std::to_chars
// stores them). That takes a sixth off the time of a line
// of values (bench/compare.sh's input, medians of nine runs), and putting
// it into its callers another tenth.
ROMAN_CONVERT_INLINE std::to_chars_result writeDecimal(char *first, char *last, int value) {
  if (!roman::detail::lowest_byte_first || value < 0 || value > 99999999 || last - first < 8) {
    return std::to_chars(first, last, value);
  }
  // The first digit in the lowest byte, the first in memory.
  std::uint64_t digits = 0;
  int count = 0;
  auto rest = static_cast<unsigned>(value);
  do {
    digits = digits << 8 | ('0' + rest % 10);
    rest /= 10;
    count++;
  } while (rest != 0);
  std::memcpy(first, &digits, 8);
  return {first + count, std::errc{}};
}

}  // namespace

Verdict judge(std::string_view text, const Options &options) {
  if (text.empty()) return {};
  const roman::style style = styleOf(options);
  const int largest = largestValue(options);
  int n = 0;
  const Digits number = readNumber(text, largest, n);
  const bool digits = number != Digits::None;
  if (digits && options.to == ToMode::Decimal) {
    Verdict verdict;
    verdict.reason = Reason::Converted;
    verdict.digits = text.substr(std::min(text.find_first_not_of('0'), text.size() - 1));
    return verdict;
  }
  if (number == Digits::Number) {
    return withText(Reason::Converted,
                    [&](char *first, char *end) { return roman::to_chars(first, end, n, style); });
  }
  const char *last = text.data() + text.size();
  std::from_chars_result read{};
  if (!digits) {
    read = roman::from_chars(text.data(), last, n, style);
    if (read.ptr == last && read.ec == std::errc{}) {
      if (options.to == ToMode::Roman) {
        return withText(Reason::Converted, [&](char *first, char *end) {
          return roman::to_chars(first, end, n, style);
        });
      }
      return withText(Reason::Converted,
                      [&](char *first, char *end) { return writeDecimal(first, end, n); });
    }
  }
  return invalid(Reason::Invalid);
}

Verdict explain(std::string_view text, const Options &options) {
  int n = 0;
  const bool digits = readNumber(text, largestValue(options), n) != Digits::None;
  const char *last = text.data() + text.size();
  std::from_chars_result read{};
  if (!digits) read = roman::from_chars(text.data(), last, n, styleOf(options));
  return whyInvalid(text, options, digits, read);
}

Verdict convertValue(int value, bool fromDigits, const Options &options) {
  if (options.to == ToMode::Roman || (options.to == ToMode::Flip && fromDigits)) {
    const roman::style style = styleOf(options);
    return withText(Reason::Converted, [&](char *first, char *end) {
      return roman::to_chars(first, end, value, style);
    });
  }
  return withText(Reason::Converted,
                  [&](char *first, char *end) { return writeDecimal(first, end, value); });
}

std::string shownText(std::string_view text, bool cut) {
  std::string shown;
  size_t chars = 0;
  const char *p = text.data();
  const char *end = p + text.size();
  for (; p != end && chars < kShownChars; chars++) {
    roman::symbol_char c = roman::read_symbol(p, end);
    if (c.size == 0) {
      appendShownByte(shown, *p++);
    } else {
      shown.append(p, c.size);
      p += c.size;
    }
  }
  if (cut || p != end) shown += "...";
  return shown;
}

std::string reasonText(const Verdict &verdict, const Options &options) {
  switch (verdict.reason) {
    case Reason::OutOfRange:
      return "out of range (0 to " + std::to_string(largestValue(options)) + ")";
    case Reason::NotCanonical:
      if (verdict.suggested == 0) return "not in canonical form";
      return "not in canonical form; " + std::to_string(verdict.suggested) + " is written " +
             std::string(verdict.result());
    case Reason::NotAValue:
      return "not a number or Roman numeral";
    case Reason::TooLong:
      return "longer than " + std::to_string(options.longestField) + " bytes";
    case Reason::Converted:
    case Reason::Blank:
    case Reason::Invalid:
      break;
  }
  return "";
}

}  // namespace romanconvert
