// The C++ interface: held to the C routines over their whole ranges, and
// tables for the styles, the Unicode forms, the bar and the edges of a range.

#include "roman.h"
#include "roman.hpp"
#include "texts.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using roman::style;
using namespace roman::literals;

// Evaluated by the compiler: a failure here is a build failure.
static_assert(roman::from_roman("XIV") == 14);
static_assert("MMXXIV"_roman == 2024);
static_assert(roman::to_roman(1998)->view() == "MCMXCVIII");
static_assert(roman::to_roman(3888, style::lower)->view() == "mmmdccclxxxviii");
static_assert(!roman::from_roman("IIII"));
static_assert(!roman::to_roman(4000));
static_assert("V\u0305"_roman == 5000);
static_assert(roman::to_roman(4000, style::vinculum)->view() == "I\u0305V\u0305");
static_assert((style::lower | style::unicode) != style::upper);
static_assert(roman::from_roman("MIM", style::lenient) == 1999);
static_assert(roman::from_roman("xiiij", style::lenient) == 14);
static_assert(roman::from_roman("V\u0305V", style::lenient | style::vinculum) == 5005);
static_assert(!roman::from_roman("IIV", style::lenient));
static_assert(roman::from_roman("I\u0305", style::lenient | style::vinculum) == 1000);

constexpr bool writesIntoTooSmallARange() {
  char buf[3] = {};
  std::to_chars_result result = roman::to_chars(buf, buf + 3, 3888);
  return result.ptr == buf + 3 && result.ec == std::errc::value_too_large;
}
static_assert(writesIntoTooSmallARange());

const style kStyles[] = {style::upper, style::lower, style::unicode, style::lower | style::unicode};
constexpr style kVinculum = style::vinculum;

// What to_chars writes into a range of exactly room bytes first filled with
// '#', or "<error>" with the error's name.
std::string written(int value, style s = style::upper, size_t room = roman::max_size) {
  char buf[roman::max_size + 8];
  memset(buf, '#', sizeof buf);
  std::to_chars_result result = roman::to_chars(buf, buf + room, value, s);
  EXPECT_EQ(buf[room], '#') << "wrote past the range, value " << value;
  if (result.ec == std::errc::invalid_argument) {
    EXPECT_EQ(result.ptr, buf) << value;
    return "<invalid_argument>";
  }
  if (result.ec == std::errc::value_too_large) {
    EXPECT_EQ(result.ptr, buf + room) << value;
    return "<value_too_large>";
  }
  EXPECT_EQ(result.ec, std::errc{});
  std::string text(buf, result.ptr);
  EXPECT_EQ(std::string(result.ptr, buf + room), std::string(buf + room - result.ptr, '#'))
      << "wrote past the numeral, value " << value;
  return text;
}

// What from_chars makes of text: the value and how many bytes it read, or
// the error with the value left as it was.
struct Read {
  std::errc ec;
  int value;
  size_t length;
  bool operator==(const Read &other) const {
    return ec == other.ec && value == other.value && length == other.length;
  }
};

std::ostream &operator<<(std::ostream &out, const Read &r) {
  return out << "{ec " << static_cast<int>(r.ec) << ", value " << r.value << ", length " << r.length
             << "}";
}

Read read(std::string_view text) {
  int value = -7;
  std::from_chars_result result = roman::from_chars(text.data(), text.data() + text.size(), value);
  return {result.ec, value, static_cast<size_t>(result.ptr - text.data())};
}

Read accepted(int value, size_t length) { return {std::errc{}, value, length}; }
const Read kInvalid = {std::errc::invalid_argument, -7, 0};
Read outOfRange(size_t length) { return {std::errc::result_out_of_range, -7, length}; }

TEST(ToCharsTest, WritesWhatDecimalToRomanWritesOverEveryValueNearTheRange) {
  char expected[ROMAN_BUFFER_SIZE];
  for (int n = -100000; n <= 100000; n++) {
    std::string c = decimalToRoman(n, expected);
    if (c.empty()) {
      ASSERT_EQ(written(n), "<invalid_argument>") << n;
      ASSERT_FALSE(roman::to_roman(n)) << n;
    } else {
      ASSERT_EQ(written(n), c) << n;
      ASSERT_EQ(roman::to_roman(n)->view(), c) << n;
    }
  }
  for (int n : {INT_MIN, INT_MIN + 1, INT_MAX - 1, INT_MAX}) {
    EXPECT_EQ(written(n), "<invalid_argument>") << n;
    EXPECT_EQ(written(n, style::unicode, 0), "<invalid_argument>") << n;
    EXPECT_FALSE(roman::to_roman(n)) << n;
  }
}

struct StyleCase {
  int value;
  style s;
  const char *text;
};

const StyleCase kStyleCases[] = {
    {14,   style::upper,                  "XIV"                                       },
    {14,   style::lower,                  "xiv"                                       },
    {14,   style::unicode,                "\u2169\u2160\u2164"                        },
    {14,   style::lower | style::unicode, "\u2179\u2170\u2174"                        },
    {1998, style::lower,                  "mcmxcviii"                                 },
    {1666, style::unicode,                "\u216F\u216E\u216D\u216C\u2169\u2164\u2160"},
    {1666, style::lower | style::unicode, "\u217F\u217E\u217D\u217C\u2179\u2174\u2170"},
    {0,    style::upper,                  "ZERO"                                      },
    {0,    style::lower,                  "zero"                                      },
    {0,    style::unicode,                "ZERO"                                      },
    {0,    style::lower | style::unicode, "zero"                                      },
};

TEST(ToCharsTest, WritesEachStyle) {
  for (const StyleCase &c : kStyleCases) {
    EXPECT_EQ(written(c.value, c.s), c.text) << c.value << " style " << static_cast<unsigned>(c.s);
  }
}

// The longest numeral fills max_size exactly in the widest style.
TEST(ToCharsTest, LongestNumeralFillsMaxSize) {
  EXPECT_EQ(written(3888, style::unicode).size(), 45u);
  EXPECT_EQ(written(3888888, style::unicode | style::vinculum).size(), roman::max_size);
  EXPECT_EQ(written(3888888, style::lower | style::unicode | style::vinculum).size(),
            roman::max_size);
}

// Room for one byte less than the numeral is too small; exactly its size is enough.
TEST(ToCharsTest, NeedsExactlyTheNumeralsRoom) {
  for (style s : kStyles) {
    for (int n = 0; n <= 3999; n++) {
      size_t size = written(n, s).size();
      ASSERT_EQ(written(n, s, size - 1), "<value_too_large>") << n;
      ASSERT_EQ(written(n, s, size).size(), size) << n;
    }
    EXPECT_EQ(written(1, s, 0), "<value_too_large>");
  }
}

// In a range that starts inside a buffer, to_chars writes the numeral at the
// range's start and no byte before it or after it.
TEST(ToCharsTest, WritesNothingBeforeTheRange) {
  for (style s : kStyles) {
    for (int n = 0; n <= 3999; n++) {
      const std::string text = written(n, s);
      char buf[roman::max_size + 16];
      memset(buf, '#', sizeof buf);
      std::to_chars_result result = roman::to_chars(buf + 8, buf + 8 + text.size(), n, s);
      ASSERT_EQ(result.ec, std::errc{}) << n;
      ASSERT_EQ(std::string(buf, result.ptr), std::string(8, '#') + text) << n;
      ASSERT_EQ(std::string(result.ptr, buf + sizeof buf),
                std::string(buf + sizeof buf - result.ptr, '#'))
          << n;
    }
  }
}

// Every text of up to seven symbols (960,800 of them): from_roman accepts
// exactly the non-empty ones isLegal accepts, with romanToDecimal's value.
TEST(FromRomanTest, AcceptsExactlyWhatIsLegalAcceptsUpToSevenSymbols) {
  forEachText(7, [](const std::string &text) {
    std::optional<int> value = roman::from_roman(text);
    if (!text.empty() && isLegal(text.c_str()) == 1) {
      ASSERT_EQ(value, romanToDecimal(text.c_str())) << text;
    } else {
      ASSERT_EQ(value, std::nullopt) << text;
    }
  });
}

TEST(FromRomanTest, ReadsEveryValueBackInEveryStyle) {
  for (style s : kStyles) {
    for (int n = 0; n <= 3999; n++) {
      ASSERT_EQ(roman::from_roman(roman::to_roman(n, s)->view()), n) << n;
    }
  }
}

struct TextCase {
  const char *text;
  Read expected;
};

TEST(FromCharsTest, ReadsCaseAndUnicodeFormsAlike) {
  const TextCase cases[] = {
      {"xiv",                   accepted(14,   3) },
      {"XiV",                   accepted(14,   3) },
      {"mCmXcViIi",             accepted(1998, 9) },
      {"\u2169\u2160\u2164",    accepted(14,   9) }, // Ⅹ Ⅰ Ⅴ
      {"\u2179\u2170\u2174",    accepted(14,   9) }, // ⅹ ⅰ ⅴ
      {"\u2169\u2163",          accepted(14,   6) }, // Ⅹ Ⅳ: a ligature for IV
      {"\u216B",                accepted(12,   3) }, // Ⅻ
      {"\u217B",                accepted(12,   3) }, // ⅻ
      {"\u2167",                accepted(8,    3) }, // Ⅷ
      {"M\u216Dm\u2169c\u2167", accepted(1998, 12)}, // mixed: M Ⅽ m Ⅹ c Ⅷ
      {"X\u2160V",              accepted(14,   5) },
      {"\u2160\u2164",          accepted(4,    6) }, // Ⅰ Ⅴ, as IV
      {"ZERO",                  accepted(0,    4) },
      {"zero",                  accepted(0,    4) },
      {"ZeRo",                  accepted(0,    4) },
  };
  for (const TextCase &c : cases) EXPECT_EQ(read(c.text), c.expected) << c.text;
}

TEST(FromCharsTest, StopsAtTheEndOfTheRun) {
  const TextCase cases[] = {
      {"XIV rest",      accepted(14, 3)},
      {"XIV1",          accepted(14, 3)},
      {"XIVa",          accepted(14, 3)},
      {"XIV\n",         accepted(14, 3)},
      {"ZEROX",         accepted(0,  4)},
      {"X\xE2\x85",     accepted(10, 1)}, // a Unicode numeral cut short
      {"X\xE2\x85\x9F", accepted(10, 1)}, // U+215F, no numeral
      {"X\xE2\x86\x80", accepted(10, 1)}, // U+2180, past the range
      {"X\xE2\x85\xC0", accepted(10, 1)}, // no UTF-8 character
      {"X\xE2\x85\xE2", accepted(10, 1)},
      {"X\xCC",         accepted(10, 1)}, // a bar cut short
      {"V\xCC\x84",     accepted(5,  1)}, // U+0304 COMBINING MACRON is no bar
      {"IIj",           accepted(2,  2)}, // j is a symbol only with style::lenient
      {"XJ",            accepted(10, 1)},
  };
  for (const TextCase &c : cases) EXPECT_EQ(read(c.text), c.expected) << c.text;
  // A NUL inside is no symbol either.
  EXPECT_EQ(read(std::string_view("XI\0V", 4)), accepted(11, 2));
}

TEST(FromCharsTest, RefusesAnEmptyOrNonCanonicalRun) {
  for (const char *text :
       {"", " XIV", "A", "IIII", "IM", "MMMM", "VV", "XIIX", "IVI", "XLXX", "MMMDCCCLXXXVIIII",
        "ZER", "\u2160\u2160\u2160\u2160", "\u2163I", "I\u2163", "\u216B\u2160\u2160", "iiii"}) {
    EXPECT_EQ(read(text), kInvalid) << text;
  }
}

// A bar is part of the run; the canonical form of 4000 and more with bars
// is out of range, anything else with a bar no numeral.
TEST(FromCharsTest, ReadsBarsAsPartOfTheRun) {
  const TextCase cases[] = {
      {"I\u0305V\u0305",            outOfRange(6) }, // 4000
      {"V\u0305",                   outOfRange(3) }, // 5000
      {"v\u0305i\u0305x",           outOfRange(7) }, // 6010
      {"I\u0305V\u0305CMXCIX rest", outOfRange(12)}, // 4999
      {"M\u0305",                   outOfRange(3) },
      {"\u2164\u0305",              outOfRange(5) }, // Ⅴ̅
      {"I\u0305",                   kInvalid      }, // 1000 is M
      {"I\u0305I\u0305I\u0305",     kInvalid      }, // 3000 is MMM
      {"V\u0305M",                  kInvalid      }, // 6000 is V̅I̅
      {"M\u0305M",                  kInvalid      },
      {"I\u0305V",                  kInvalid      }, // a bar on some symbols
      {"IV\u0305",                  kInvalid      },
      {"V\u0305\u0305",             kInvalid      }, // two bars
      {"\u2163\u0305",              kInvalid      }, // a bar on a ligature
      {"\u0305V",                   kInvalid      }, // a bar on nothing
      {"V\u0305V\u0305",            kInvalid      },
  };
  for (const TextCase &c : cases) EXPECT_EQ(read(c.text), c.expected) << c.text;
}

// One character of any text, canonical or not, with all of its bars.
TEST(ReadSymbolTest, ReadsOneCharacterWithItsBars) {
  struct SymbolCase {
    std::string_view text;
    size_t size;
    std::string_view symbols;
    int bars;
  };
  const SymbolCase cases[] = {
      {"X",              1, "X",   0},
      {"xiv",            1, "X",   0}, // one character only, uppercase
      {"m",              1, "M",   0},
      {"V\u0305",        3, "V",   1},
      {"V\u0305\u0305I", 5, "V",   2}, // every bar, however many
      {"\u216B",         3, "XII", 0}, // Ⅻ, a ligature
      {"\u217F",         3, "M",   0}, // ⅿ
      {"\u2160\u0305",   5, "I",   1},
      {"\u216B\u0305",   5, "XII", 1},
      {"V\xCC",          1, "V",   0}, // a bar cut short
      {"V\xCC\x84",      1, "V",   0}, // U+0304 COMBINING MACRON is no bar
      {"",               0, "",    0},
      {"A",              0, "",    0},
      {"\u0305V",        0, "",    0}, // a bar alone
      {"\xE2\x85",       0, "",    0}, // a Unicode numeral cut short
      {"\u215F",         0, "",    0}, // just below the numerals
      {"\u2180",         0, "",    0}, // just past them
  };
  for (const SymbolCase &c : cases) {
    roman::symbol_char got = roman::read_symbol(c.text.data(), c.text.data() + c.text.size());
    EXPECT_EQ(got.size, c.size) << c.text;
    EXPECT_EQ(got.symbols, c.symbols) << c.text;
    EXPECT_EQ(got.bars, c.bars) << c.text;
  }
  // A NUL is no symbol either.
  const char nul[] = "\0V";
  EXPECT_EQ(roman::read_symbol(nul, nul + 2).size, 0U);
  // And by the compiler.
  constexpr std::string_view barred = "\u216B\u0305";
  static_assert(roman::read_symbol(barred.data(), barred.data() + barred.size()).bars == 1);
}

TEST(FromRomanTest, NeedsTheWholeTextToBeOneNumeral) {
  EXPECT_EQ(roman::from_roman("XIV"), 14);
  EXPECT_EQ(roman::from_roman("zero"), 0);
  for (const char *text : {"", "XIV ", " XIV", "XIVa", "ZEROX", "ZERO ", "V\u0305", "X\xCC"}) {
    EXPECT_EQ(roman::from_roman(text), std::nullopt) << text;
  }
}

TEST(NumeralTest, HoldsItsTextAndCompares) {
  constexpr roman::numeral n = *roman::to_roman(1998);
  EXPECT_EQ(n.view(), "MCMXCVIII");
  EXPECT_EQ(n.size(), 9u);
  EXPECT_STREQ(n.c_str(), "MCMXCVIII");
  EXPECT_EQ(std::string_view(n), "MCMXCVIII");
  EXPECT_TRUE(n == *roman::to_roman(1998));
  EXPECT_TRUE(n != *roman::to_roman(1999));
  EXPECT_TRUE(n == std::string_view("MCMXCVIII"));
  EXPECT_TRUE(std::string_view("MCMXCVIII") == n);
  EXPECT_TRUE(n != std::string_view("MCMXCVII"));
  EXPECT_TRUE(std::string_view("mcmxcviii") != n);
  std::ostringstream out;
  out << n << '|' << *roman::to_roman(0, style::lower);
  EXPECT_EQ(out.str(), "MCMXCVIII|zero");
  constexpr style widest = style::unicode | style::vinculum;
  EXPECT_EQ(roman::to_roman(3888888, widest)->size(), roman::max_size);
  EXPECT_EQ(strlen(roman::to_roman(3888888, widest)->c_str()), roman::max_size);
}

TEST(LiteralTest, ReadsCanonicalNumeralsAtRunTime) {
  EXPECT_EQ("MCMXCVIII"_roman, 1998);
  EXPECT_EQ("xiv"_roman, 14);
  EXPECT_EQ("ZERO"_roman, 0);
  EXPECT_EQ("\u216B"_roman, 12);
  EXPECT_EQ("I\u0305V\u0305"_roman, 4000);
}

// Every value the vinculum writes, in each style, reads back whole.
class VinculumStyleTest : public testing::TestWithParam<style> {};

TEST_P(VinculumStyleTest, ReadsBackEveryValue) {
  const style s = GetParam() | kVinculum;
  char buf[roman::max_size];
  for (int n = 0; n <= 3999999; n++) {
    std::to_chars_result w = roman::to_chars(buf, buf + sizeof buf, n, s);
    ASSERT_EQ(w.ec, std::errc{}) << n;
    int value = -7;
    std::from_chars_result r = roman::from_chars(buf, w.ptr, value, kVinculum);
    ASSERT_TRUE(r.ec == std::errc{} && r.ptr == w.ptr && value == n)
        << n << ": " << std::string(buf, w.ptr);
  }
}

INSTANTIATE_TEST_SUITE_P(EachStyle, VinculumStyleTest, testing::ValuesIn(kStyles));

const StyleCase kVinculumCases[] = {
    {4000,    kVinculum,                                 "I\u0305V\u0305"                                                       },
    {5000,    kVinculum,                                 "V\u0305"                                                              },
    {6000,    kVinculum,                                 "V\u0305I\u0305"                                                       },
    {4999,    kVinculum,                                 "I\u0305V\u0305CMXCIX"                                                 },
    {10010,   kVinculum,                                 "X\u0305X"                                                             },
    {1000000, kVinculum,                                 "M\u0305"                                                              },
    {3999999, kVinculum,                                 "M\u0305M\u0305M\u0305C\u0305M\u0305X\u0305C\u0305I\u0305X\u0305CMXCIX"},
    {3999,    kVinculum,                                 "MMMCMXCIX"                                                            },
    {1998,    kVinculum,                                 "MCMXCVIII"                                                            },
    {0,       kVinculum,                                 "ZERO"                                                                 },
    {4000,    style::lower | kVinculum,                  "i\u0305v\u0305"                                                       },
    {4000,    style::unicode | kVinculum,                "\u2160\u0305\u2164\u0305"                                             },
    {4000,    style::lower | style::unicode | kVinculum, "\u2170\u0305\u2174\u0305"                                             },
    {3999,    style::unicode | kVinculum,                "\u216F\u216F\u216F\u216D\u216F\u2169\u216D\u2160\u2169"               },
};

TEST(VinculumTest, WritesBarsFrom4000On) {
  for (const StyleCase &c : kVinculumCases) {
    EXPECT_EQ(written(c.value, c.s), c.text) << c.value << " style " << static_cast<unsigned>(c.s);
  }
}

TEST(VinculumTest, WritesNothingOutsideItsRange) {
  for (int n : {INT_MIN, -1, 4000000, 4000001, INT_MAX}) {
    EXPECT_EQ(written(n, kVinculum), "<invalid_argument>") << n;
    EXPECT_FALSE(roman::to_roman(n, kVinculum)) << n;
  }
  // Without it, 4000 stays out of range.
  EXPECT_EQ(written(4000), "<invalid_argument>");
  EXPECT_EQ(written(4000, style::unicode), "<invalid_argument>");
}

TEST(VinculumTest, NeedsExactlyTheNumeralsRoom) {
  for (int n : {4000, 4999, 10010, 3888888, 3999999}) {
    for (style s : kStyles) {
      size_t size = written(n, s | kVinculum).size();
      EXPECT_EQ(written(n, s | kVinculum, size - 1), "<value_too_large>") << n;
      EXPECT_EQ(written(n, s | kVinculum, size).size(), size) << n;
    }
  }
}

Read readVinculum(std::string_view text) {
  int value = -7;
  std::from_chars_result result =
      roman::from_chars(text.data(), text.data() + text.size(), value, kVinculum);
  return {result.ec, value, static_cast<size_t>(result.ptr - text.data())};
}

TEST(VinculumTest, ReadsBarredNumeralsOnlyWhenAsked) {
  const TextCase cases[] = {
      {"I\u0305V\u0305",                                                        accepted(4000, 6) },
      {"v\u0305i\u0305x",                                                       accepted(6010, 7) },
      {"I\u0305V\u0305CMXCIX rest",                                             accepted(4999, 12)},
      {"\u2164\u0305",                                                          accepted(5000, 5) }, // Ⅴ̅
      {"\u2174\u0305\u2171",                                                    accepted(5002, 8) }, // ⅴ̅ⅱ
      {"M\u0305M\u0305M\u0305C\u0305M\u0305X\u0305C\u0305I\u0305X\u0305CMXCIX",
       accepted(3999999,                                                                       33)},
      {"MMXXIV",                                                                accepted(2024, 6) },
      {"ZERO",                                                                  accepted(0,    4) },
  };
  for (const TextCase &c : cases) {
    EXPECT_EQ(readVinculum(c.text), c.expected) << c.text;
    Read plain = c.expected.value >= 4000 ? outOfRange(c.expected.length) : c.expected;
    EXPECT_EQ(read(c.text), plain) << c.text;
  }
  EXPECT_EQ(roman::from_roman("I\u0305V\u0305", kVinculum), 4000);
  EXPECT_EQ(roman::from_roman("I\u0305V\u0305"), std::nullopt);
  EXPECT_EQ(roman::from_roman("I\u0305V\u0305", style::lower | style::unicode), std::nullopt);
  EXPECT_EQ(roman::from_roman("XIV", kVinculum), 14);
}

// Every kind of text with bars that is no canonical numeral, refused with
// the vinculum and without it.
TEST(VinculumTest, RefusesEveryOtherTextWithBars) {
  for (const char *text : {
           "I\u0305",                // 1000 is M
           "I\u0305I\u0305I\u0305",  // 3000 is MMM
           "I\u0305X",               // 1010 is MX
           "MMMM",                   // 4000 is I̅V̅
           "V\u0305M",               // 6000 is V̅I̅
           "M\u0305M",               // 1,001,000 is M̅I̅
           "I\u0305V",               // a bar on some symbols of the thousands
           "IV\u0305",               // no bar on the first
           "V\u0305\u0305",          // two bars on one symbol
           "V\u0305\u0305I",
           "\u2163\u0305",                  // a bar on a ligature (Ⅳ̅)
           "\u216B\u0305",                  // Ⅻ̅
           "\u0305V",                       // a bar on nothing
           "V\u0305V\u0305",                // V̅V̅
           "I\u0305M\u0305",                // 999,000 is C̅M̅X̅C̅I̅X̅
           "M\u0305M\u0305M\u0305M\u0305",  // 4,000,000 has no numeral
           "I\u0305V\u0305M",               // 5000 is V̅
           "I\u0305V\u0305I\u0305",         // V̅ with a bar on I
       }) {
    EXPECT_EQ(readVinculum(text), kInvalid) << text;
    EXPECT_EQ(read(text), kInvalid) << text;
    EXPECT_EQ(roman::from_roman(text, kVinculum), std::nullopt) << text;
  }
}

// Only U+0305 is a bar, and only on a symbol: anything else ends the run.
TEST(VinculumTest, EndsTheRunAtAnythingButABarOnASymbol) {
  const TextCase cases[] = {
      {"V\u0304",   accepted(5,  1)}, // U+0304 COMBINING MACRON
      {"XZ\u0305",  accepted(10, 1)},
      {"X \u0305",  accepted(10, 1)},
      {"X\xCC",     accepted(10, 1)},
      {"X\xCC\x84", accepted(10, 1)},
  };
  for (const TextCase &c : cases) EXPECT_EQ(readVinculum(c.text), c.expected) << c.text;
  EXPECT_EQ(roman::from_roman("Z\u0305ERO", kVinculum), std::nullopt);
}

Read readWith(std::string_view text, style s) {
  int value = -7;
  std::from_chars_result result =
      roman::from_chars(text.data(), text.data() + text.size(), value, s);
  return {result.ec, value, static_cast<size_t>(result.ptr - text.data())};
}

constexpr style kLenient = style::lenient;

// Each text as it reads with style::lenient | style::vinculum; without the
// vinculum, a run with a bar or past 3999 is out of range.
TEST(LenientTest, ReadsRunsOfTermsThatNeverRise) {
  const TextCase cases[] = {
      {"IIII",                                      accepted(4,       4) },
      {"IIIIII",                                    accepted(6,       6) },
      {"VIIII",                                     accepted(9,       5) },
      {"MDCCCCX",                                   accepted(1910,    7) },
      {"IC",                                        accepted(99,      2) },
      {"IM",                                        accepted(999,     2) },
      {"XM",                                        accepted(990,     2) },
      {"MIM",                                       accepted(1999,    3) },
      {"XCIX",                                      accepted(99,      4) }, // IX is less than X
      {"CMXC",                                      accepted(990,     4) },
      {"CXC",                                       accepted(190,     3) },
      {"MMMCMXCIX",                                 accepted(3999,    9) },
      {"MMMIM",                                     accepted(3999,    5) },
      {"MMMDCCCCLXXXXVIIII",                        accepted(3999,    18)},
      {"MMMM",                                      accepted(4000,    4) },
      {"MMMMI",                                     accepted(4001,    5) },
      {"iij",                                       accepted(3,       3) }, // a last I written j
      {"xiiij",                                     accepted(14,      5) },
      {"vj",                                        accepted(6,       2) },
      {"IIJ",                                       accepted(3,       3) },
      {"mj",                                        accepted(1001,    2) },
      {"mIm",                                       accepted(1999,    3) },
      {"\u2160\u2160\u2160\u2160",                  accepted(4,       12)}, // ⅠⅠⅠⅠ
      {"\u216B\u2160\u2160",                        accepted(14,      9) }, // ⅫⅠⅠ, XIIII
      {"\u2169\u2168",                              accepted(19,      6) }, // ⅩⅨ
      {"\u2170\u217F",                              accepted(999,     6) }, // ⅰⅿ, IM
      {"\u216Bj",                                   accepted(13,      4) }, // Ⅻj
      {"V\u0305V",                                  accepted(5005,    4) },
      {"\u2164\u0305V",                             accepted(5005,    6) }, // Ⅴ̅V
      {"IV\u0305",                                  accepted(4999,    4) }, // plain from barred
      {"MV\u0305",                                  accepted(4000,    4) },
      {"I\u0305",                                   accepted(1000,    3) },
      {"I\u0305I\u0305I\u0305I\u0305",              accepted(4000,    12)},
      {"I\u0305V\u0305CMXCVIIII",                   accepted(4999,    15)},
      {"M\u0305M\u0305M\u0305I\u0305M\u0305CMXCIX", accepted(3999999, 21)},
      {"XIIII rest",                                accepted(14,      5) },
      {"iij.",                                      accepted(3,       3) },
      {"X\xCC",                                     accepted(10,      1) }, // a bar cut short
      {"ZeRo",                                      accepted(0,       4) },
  };
  for (const TextCase &c : cases) {
    EXPECT_EQ(readWith(c.text, kLenient | kVinculum), c.expected) << c.text;
    const bool barred = std::string_view(c.text).find("\u0305") != std::string_view::npos;
    const bool past = barred || c.expected.value > 3999;
    EXPECT_EQ(readWith(c.text, kLenient), past ? outOfRange(c.expected.length) : c.expected)
        << c.text;
  }
}

// Whatever breaks the rule is refused whole, with the vinculum and without it.
TEST(LenientTest, RefusesRunsThatBreakTheRule) {
  for (const char *text : {
           "IIV",   // I, IV: the terms rise
           "XIIX",  // X, I, IX
           "VX",    // V makes no pair
           "IXX",
           "MDM",
           "VV",   // V stands once
           "VIV",  // also where it ends a pair
           "LXL",
           "DCD",
           "V\u0305V\u0305",
           "D\u0305D\u0305",
           "D\u0305C\u0305D\u0305",
           "L\u0305XL\u0305",
           "IVI",  // after IV, every term less than I
           "IXI",
           "XLXX",
           "CMC",
           "XCL",
           "I\u0305V\u0305I\u0305",
           "IV\u0305I",
           "j",  // j only after another symbol
           "J",
           "jv",  // and only last
           "ijj",
           "xjv",
           "IXj",            // an I after IX
           "ij\u0305",       // with a bar
           "\u2169\u2163j",  // ⅩⅣj
           "\u2163\u2160",   // ⅣⅠ, IVI
           "V\u0305\u0305",  // two bars
           "\u2163\u0305",   // a bar on a ligature
           "\u0305V",        // a bar on nothing
           "",
           " IIII",
       }) {
    EXPECT_EQ(readWith(text, kLenient), kInvalid) << text;
    EXPECT_EQ(readWith(text, kLenient | kVinculum), kInvalid) << text;
  }
}

std::string repeated(std::string_view symbol, size_t count) {
  std::string text;
  for (size_t k = 0; k < count; k++) text += symbol;
  return text;
}

// A run the rule reads past 3,999,999 is out of range, however long: never
// wrapped back into the range (2^32 is 4,294,967,296).
TEST(LenientTest, HoldsAnyRunPastTheVinculumOutOfRange) {
  const std::string cases[] = {
      repeated("M\u0305", 4),
      repeated("M\u0305", 3) + "C\u0305M\u0305X\u0305C\u0305V\u0305" + repeated("I\u0305", 4) + "M",
      repeated("M\u0305", 4295),  // 32,704 past 2^32
      repeated("M\u0305", 2148),  // past INT_MAX
      repeated("X", 400000),
  };
  for (const std::string &text : cases) {
    EXPECT_EQ(readWith(text, kLenient), outOfRange(text.size())) << text.size();
    EXPECT_EQ(readWith(text, kLenient | kVinculum), outOfRange(text.size())) << text.size();
  }
  // What breaks the rule after a long run is still refused.
  EXPECT_EQ(readWith(repeated("M", 100000) + "IIV", kLenient | kVinculum), kInvalid);
}

TEST(LenientTest, FromRomanNeedsTheWholeTextToBeOneNumeral) {
  EXPECT_EQ(roman::from_roman("IIII", kLenient), 4);
  EXPECT_EQ(roman::from_roman("iij", kLenient), 3);
  EXPECT_EQ(roman::from_roman("zero", kLenient), 0);
  EXPECT_EQ(roman::from_roman("MMMM", kLenient | kVinculum), 4000);
  for (const char *text : {"", "IIII ", " IIII", "iija", "IIV", "MMMM", "I\u0305", "ZEROX"}) {
    EXPECT_EQ(roman::from_roman(text, kLenient), std::nullopt) << text;
  }
}

TEST(LenientTest, LeavesTheWritersAsTheyAre) {
  for (style s : kStyles) {
    for (int n = 0; n <= 3999; n++) ASSERT_EQ(written(n, s | kLenient), written(n, s)) << n;
    for (int n : {-1, 4000, 3999999, 4000000}) {
      EXPECT_EQ(written(n, s | kLenient | kVinculum), written(n, s | kVinculum)) << n;
      EXPECT_EQ(roman::to_roman(n, s | kLenient | kVinculum), roman::to_roman(n, s | kVinculum));
    }
  }
}

// The rule as written, for the exhaustive test below: a symbol is a letter
// of IVXLCDM or j, barred or not.
struct RuleSymbol {
  const char *text;
  char letter;
  bool barred;
};

int worth(const RuleSymbol &symbol) {
  const int values[] = {1, 5, 10, 50, 100, 500, 1000};
  const char letter = symbol.letter == 'j' ? 'I' : symbol.letter;
  const int value = values[std::string_view("IVXLCDM").find(letter)];
  return symbol.barred ? 1000 * value : value;
}

// Splits the symbols (at most five) into terms, then checks each condition
// of the rule over the whole list: a j only last after another symbol,
// terms that never rise, every term after a pair less than the pair's
// first, each five once, and the range.
Read ruleReading(const std::vector<RuleSymbol> &symbols, size_t length, bool vinculum) {
  const size_t n = symbols.size();
  if (n == 0) return kInvalid;
  for (size_t k = 0; k < n; k++) {
    if (symbols[k].letter == 'j' && (k == 0 || k + 1 < n)) return kInvalid;
  }
  struct Term {
    int value;
    int subtracted;  // 0 for a single symbol
  };
  Term terms[5] = {};
  size_t count = 0;
  for (size_t k = 0; k < n; k++) {
    const bool one = std::string_view("IXCM").find(symbols[k].letter) != std::string_view::npos;
    if (one && k + 1 < n && worth(symbols[k + 1]) > worth(symbols[k])) {
      terms[count++] = {worth(symbols[k + 1]) - worth(symbols[k]), worth(symbols[k])};
      k++;
    } else {
      terms[count++] = {worth(symbols[k]), 0};
    }
  }
  for (size_t k = 1; k < count; k++) {
    if (terms[k].value > terms[k - 1].value) return kInvalid;
  }
  for (size_t pair = 0; pair < count; pair++) {
    for (size_t later = pair + 1; later < count && terms[pair].subtracted != 0; later++) {
      if (terms[later].value >= terms[pair].subtracted) return kInvalid;
    }
  }
  for (size_t a = 0; a < n; a++) {
    for (size_t b = a + 1; b < n; b++) {
      const bool five = std::string_view("VLD").find(symbols[a].letter) != std::string_view::npos;
      if (five && symbols[a].letter == symbols[b].letter &&
          symbols[a].barred == symbols[b].barred) {
        return kInvalid;
      }
    }
  }
  long long sum = 0;
  bool barred = false;
  for (size_t k = 0; k < count; k++) sum += terms[k].value;
  for (const RuleSymbol &symbol : symbols) barred = barred || symbol.barred;
  if ((barred && !vinculum) || sum > (vinculum ? 3999999 : 3999)) return outOfRange(length);
  return accepted(static_cast<int>(sum), length);
}

// Every text of up to five symbols of IVXLCDM, j and the barred seven
// (813,616 of them) reads with style::lenient as the rule says, with the
// vinculum and without it.
TEST(LenientTest, FollowsTheRuleOverEveryTextUpToFiveSymbols) {
  const RuleSymbol alphabet[] = {
      {"I",       'I', false},
      {"V",       'V', false},
      {"X",       'X', false},
      {"L",       'L', false},
      {"C",       'C', false},
      {"D",       'D', false},
      {"M",       'M', false},
      {"j",       'j', false},
      {"I\u0305", 'I', true },
      {"V\u0305", 'V', true },
      {"X\u0305", 'X', true },
      {"L\u0305", 'L', true },
      {"C\u0305", 'C', true },
      {"D\u0305", 'D', true },
      {"M\u0305", 'M', true },
  };
  const size_t size = sizeof alphabet / sizeof alphabet[0];
  std::vector<size_t> digits;
  std::vector<RuleSymbol> symbols;
  std::string text;
  for (size_t length = 0; length <= 5; length++) {
    digits.assign(length, 0);
    for (;;) {
      symbols.clear();
      text.clear();
      for (size_t d : digits) {
        symbols.push_back(alphabet[d]);
        text += alphabet[d].text;
      }
      ASSERT_EQ(readWith(text, kLenient), ruleReading(symbols, text.size(), false)) << text;
      ASSERT_EQ(readWith(text, kLenient | kVinculum), ruleReading(symbols, text.size(), true))
          << text;
      size_t k = 0;
      while (k < length && digits[k] == size - 1) digits[k++] = 0;
      if (k == length) break;
      digits[k]++;
    }
  }
}

// Canonical numerals, in each style, read with style::lenient as they do
// without it: every value up to 3999, then every 97th one up to 3,999,999,
// ten or so in every thousand.
class LenientStyleTest : public testing::TestWithParam<style> {};

TEST_P(LenientStyleTest, ReadsCanonicalNumeralsAsWithoutIt) {
  const style s = GetParam() | kVinculum;
  char buf[roman::max_size];
  auto check = [&](int n) {
    std::to_chars_result w = roman::to_chars(buf, buf + sizeof buf, n, s);
    const std::string_view text(buf, static_cast<size_t>(w.ptr - buf));
    ASSERT_EQ(readWith(text, kLenient | kVinculum), readVinculum(text)) << text;
    ASSERT_EQ(readWith(text, kLenient), read(text)) << text;
  };
  for (int n = 0; n <= 3999; n++) ASSERT_NO_FATAL_FAILURE(check(n));
  for (int n = 4000; n <= 3999999; n += 97) ASSERT_NO_FATAL_FAILURE(check(n));
}

INSTANTIATE_TEST_SUITE_P(EachStyle, LenientStyleTest, testing::ValuesIn(kStyles));

TEST(StyleTest, CombinesAsABitmask) {
  style s = style::lower;
  s |= style::unicode;
  EXPECT_EQ(s, style::lower | style::unicode);
  EXPECT_EQ(s & style::unicode, style::unicode);
  EXPECT_EQ(s ^ style::lower, style::unicode);
  EXPECT_EQ(~s & style::lower, style::upper);
  s &= style::lower;
  EXPECT_EQ(s, style::lower);
  s ^= style::lower;
  EXPECT_EQ(s, style::upper);
}

}  // namespace
