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
// Lenient text: from_chars with style::lenient, with the vinculum or without
// as the input's size is odd or even, must read every run the strict reader
// takes (or holds out of range) alike, unless a j follows it, and give for
// any other what the lenient rule, worked out here from the run's spelling,
// says: refused, out of range or the value; and the value it accepts,
// written by to_chars, must read back strictly.
// Int: the bytes read as an int must write what decimalToRoman writes, and,
// with the vinculum, what to_chars writes for it, in every style, must read
// back to the same value.

#include "roman.h"
#include "roman.hpp"

#include <array>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

void require(bool ok, const char *what, std::string_view detail) {
  if (ok) return;
  fprintf(stderr, "hpp_fuzz: %s: \"%.*s\"\n", what, static_cast<int>(detail.size()), detail.data());
  abort();
}

// What U+2160..U+216F (and U+2170..U+217F) stand for, by their low four bits.
const char *const kNumerals[16] = {"I",  "II", "III", "IV",  "V", "VI", "VII", "VIII",
                                   "IX", "X",  "XI",  "XII", "L", "C",  "D",   "M"};

// Whether text[k] starts one of U+2160..U+217F.
bool numeralAt(std::string_view text, size_t k) {
  return k + 2 < text.size() && static_cast<unsigned char>(text[k]) == 0xE2 &&
         text[k + 1] == '\x85' && static_cast<unsigned char>(text[k + 2]) >= 0xA0 &&
         static_cast<unsigned char>(text[k + 2]) <= 0xBF;
}

// The text in uppercase letters: U+2160..U+217F spelt out as the symbols
// they stand for, ASCII letters folded, every other byte kept.
std::string spelt(std::string_view text) {
  std::string out;
  for (size_t k = 0; k < text.size(); k++) {
    auto u = static_cast<unsigned char>(text[k]);
    if (numeralAt(text, k)) {
      out += kNumerals[static_cast<unsigned char>(text[k + 2]) & 0x0F];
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

// plain and barred are the text as read without the vinculum and with it.
void checkText(std::string_view text, const Read &plain, const Read &barred) {
  const char *first = text.data();
  const char *last = first + text.size();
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

// What the lenient rule knows of a letter (uppercase, J for j): its worth,
// and whether it is one of I X C M, which subtract, or of V L D, which stand
// once; nullptr for any other byte.
struct Letter {
  long long worth;
  bool one, five;
};
const Letter *letterOf(char c) {
  static const std::array<Letter, 256> letters = [] {
    struct Entry {
      char letter;
      Letter is;
    };
    const Entry entries[] = {
        {'I', {1, true, false}   },
        {'V', {5, false, true}   },
        {'X', {10, true, false}  },
        {'L', {50, false, true}  },
        {'C', {100, true, false} },
        {'D', {500, false, true} },
        {'M', {1000, true, false}},
        {'J', {1, false, false}  },
    };
    std::array<Letter, 256> table{};
    for (const Entry &e : entries) table[static_cast<unsigned char>(e.letter)] = e.is;
    return table;
  }();
  const Letter &letter = letters[static_cast<unsigned char>(c)];
  return letter.worth == 0 ? nullptr : &letter;
}

// Whether a bar, U+0305, starts at text[k].
bool barAt(std::string_view text, size_t k) {
  return k + 1 < text.size() && text[k] == '\xCC' && text[k + 1] == '\x85';
}

// A symbol of a run as the lenient rule sees it.
struct Symbol {
  const Letter *letter;
  char name;  // uppercase
  bool barred;
  long long worth;
};

// Reads the run of symbols and j at the start of text, as the lenient
// reader takes it, into symbols (a ligature's each); its size, or
// std::string::npos when a bar in it is one the reader refuses: a second on
// one symbol, or one on a ligature.
size_t leadingRun(std::string_view text, std::vector<Symbol> &symbols) {
  symbols.clear();
  size_t k = 0;
  bool badBar = false;
  while (k < text.size()) {
    char folded =
        text[k] >= 'a' && text[k] <= 'z' ? static_cast<char>(text[k] - 'a' + 'A') : text[k];
    std::string_view names(&folded, 1);
    if (letterOf(folded) != nullptr) {
      k++;
    } else if (numeralAt(text, k)) {
      names = kNumerals[static_cast<unsigned char>(text[k + 2]) & 0x0F];
      k += 3;
    } else {
      break;
    }
    int bars = 0;
    for (; barAt(text, k); k += 2) bars++;
    badBar = badBar || bars > 1 || (bars == 1 && names.size() > 1);
    for (char name : names) {
      const Letter *letter = letterOf(name);
      symbols.push_back(
          {letter, name, bars != 0, bars != 0 ? 1000 * letter->worth : letter->worth});
    }
  }
  return badBar ? std::string::npos : k;
}

// The value of a run's symbols by the lenient rule: 0 when there are none,
// -1 when the rule refuses them. Each symbol is a term, or the first of a
// pair when it is an I, X, C or M before a larger one. The terms never
// rise, every term after a pair is less than the symbol the pair subtracts,
// V, L and D (barred or not) stand once, and a j stands only last, after
// another symbol, with no bar.
long long ruleValue(const std::vector<Symbol> &symbols) {
  const size_t n = symbols.size();
  for (size_t k = 0; k < n; k++) {
    if (symbols[k].name == 'J' && (k == 0 || k + 1 < n || symbols[k].barred)) return -1;
  }
  unsigned seen[2] = {};  // one bit a letter, plain and barred
  auto once = [&](const Symbol &symbol) {
    const unsigned bit = 1U << (symbol.name - 'A');
    const bool twice = symbol.letter->five && (seen[symbol.barred] & bit) != 0;
    seen[symbol.barred] |= bit;
    return !twice;
  };
  long long sum = 0;
  long long previous = LLONG_MAX;
  long long bound = LLONG_MAX;
  for (size_t k = 0; k < n; k++) {
    const Symbol &symbol = symbols[k];
    if (!once(symbol)) return -1;
    long long term = symbol.worth;
    const bool pair = symbol.letter->one && k + 1 < n && symbols[k + 1].worth > symbol.worth;
    if (pair) {
      if (!once(symbols[k + 1])) return -1;
      term = symbols[++k].worth - symbol.worth;
    }
    if (term > previous || term >= bound) return -1;
    if (pair) bound = symbol.worth;
    previous = term;
    sum += term;
  }
  return sum;
}

// strict is the text as read with the vinculum when vinculum, else without.
void checkLenient(std::string_view text, const Read &strict, bool vinculum) {
  const char *first = text.data();
  const char *last = first + text.size();
  const Read r = read(text, vinculum ? style::lenient | style::vinculum : style::lenient);
  require(r.result.ec == std::errc{} || r.value == -7, "a lenient error set the value", text);
  const char *end = strict.result.ptr;
  const bool jFollows = end != last && (*end == 'j' || *end == 'J');
  if (strict.result.ec != std::errc::invalid_argument && !jFollows) {
    require(r.result.ec == strict.result.ec && r.result.ptr == end && r.value == strict.value,
            "lenient reading differs on a run the strict one takes", text);
  }
  if (text.size() >= 4 && spelt(text.substr(0, 4)) == "ZERO") return;
  static std::vector<Symbol> symbols;
  const size_t size = leadingRun(text, symbols);
  const long long value = size == std::string::npos ? -1 : ruleValue(symbols);
  if (value <= 0) {
    require(r.result.ec == std::errc::invalid_argument && r.result.ptr == first,
            "lenient reading takes what the rule refuses", text);
    return;
  }
  require(r.result.ec != std::errc::invalid_argument && r.result.ptr == first + size,
          "lenient reading refuses what the rule reads, or ends elsewhere", text);
  const bool barred = text.substr(0, size).find("\u0305") != std::string_view::npos;
  const bool past = (barred && !vinculum) || value > (vinculum ? 3999999 : 3999);
  require((r.result.ec == std::errc::result_out_of_range) == past,
          "lenient reading out of range otherwise than the rule's value", text);
  if (past) return;
  require(r.value == value, "lenient value is not the rule's", text);
  require(roman::from_roman(written(r.value, style::vinculum), style::vinculum) == value,
          "a lenient value does not read back strictly", text);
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
  const Read plain = read(text, style::upper);
  const Read barred = read(text, style::vinculum);
  checkText(text, plain, barred);
  checkSymbol(text);
  // The lenient reading's style, from the input.
  const bool vinculum = size % 2 != 0;
  checkLenient(text, vinculum ? barred : plain, vinculum);
  checkAgainstTheRoutines(text);
  int n = 0;
  if (size != 0) memcpy(&n, data, size < sizeof n ? size : sizeof n);
  checkValue(n);
  checkBarredValue(n);
  // Most ints are far past 3,999,999: the same bytes folded into its range.
  checkBarredValue(static_cast<int>(static_cast<unsigned>(n) % 4000000));
  return 0;
}
