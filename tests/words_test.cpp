// The values that stand as words in running text: each clause of the rule,
// one table of cases each, run against roman::word_reader and against the
// plain reader of words_reference.h alike; then what only the fast reader
// has, pieces and a bound.

#include "words_reference.h"

#include <roman.hpp>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using wordsref::Found;

enum Flags { kPlain = 0, kVinculum = 1, kLenient = 2 };

roman::style styleOf(int flags) {
  roman::style s = roman::style::upper;
  if ((flags & kVinculum) != 0) s |= roman::style::vinculum;
  if ((flags & kLenient) != 0) s |= roman::style::lenient;
  return s;
}

// The text with each word that converts shown by its value: [14] for a
// numeral, {1715} for a number.
std::string marked(std::string_view text, const std::vector<Found> &found) {
  std::string out;
  size_t at = 0;
  for (const Found &f : found) {
    out.append(text.substr(at, f.offset - at));
    out += (f.numeral ? "[" : "{") + std::to_string(f.value) + (f.numeral ? "]" : "}");
    at = f.offset + f.size;
  }
  return out.append(text.substr(at));
}

// What the fast reader finds in text, given in pieces that end at the cuts.
std::vector<Found> fastFound(std::string_view text, int flags, std::vector<size_t> cuts = {},
                             size_t longest = static_cast<size_t>(-1)) {
  return wordsref::foundByWordReader(text, styleOf(flags), std::move(cuts), longest);
}

using Reader = std::string (*)(std::string_view text, int flags);

std::string fastReader(std::string_view text, int flags) {
  return marked(text, fastFound(text, flags));
}

std::string plainReader(std::string_view text, int flags) {
  return marked(text,
                wordsref::valuesInText(text, (flags & kVinculum) != 0, (flags & kLenient) != 0));
}

struct Case {
  const char *text;
  const char *marked;
  int flags;
};

// Word characters and blanks, decided by bytes and one table.
// clang-format off
const Case kCharacterCases[] = {
    {"XIV\u2014the \u201cXII\u201d XIV\u2019s \u2502XII\u2502",
     "[14]\u2014the \u201c[12]\u201d [14]\u2019s \u2502[12]\u2502", kPlain},
    {"XII\u00d7III \u00bfXII? XII\u00f7II",
     "[12]\u00d7[3] \u00bf[12]? [12]\u00f7[2]", kPlain},
    {"XII_ _XII caf\u00e9XII \u00c0XII XII\u00ff",
     "XII_ _XII caf\u00e9XII \u00c0XII XII\u00ff", kPlain},
    {"caf\xe9XII XII\xe9 \xa7XII",
     "caf\xe9XII XII\xe9 \xa7XII", kPlain},
    {"XII\u23ff XII\u2400 XII\u27bf XII\u27c0",
     "[12]\u23ff XII\u2400 [12]\u27bf XII\u27c0", kPlain},
    {"XII\u3000XII\u303f XII\u3040",
     "[12]\u3000[12]\u303f XII\u3040", kPlain},
    {"XII\u206f XII\u2070 XII\u218f XII\u2190",
     "[12]\u206f XII\u2070 XII\u218f [12]\u2190", kPlain},
    // Overlong forms, surrogates, cut and stray bytes begin no character.
    {"XII\xc0\xaf XII\xe0\x82\xa0 XII\xed\xa0\x80 XII\xe2\x80 XII\x80 XII\xf4\x90\x80\x80",
     "XII\xc0\xaf XII\xe0\x82\xa0 XII\xed\xa0\x80 XII\xe2\x80 XII\x80 XII\xf4\x90\x80\x80", kPlain},
    {"XII\xe2\x80",
     "XII\xe2\x80", kPlain},
    {"Vol.\u00a0I Vol.\tV Vol\nX Vol\rI",
     "Vol.\u00a0[1] Vol.\t[5] Vol\n[10] Vol\rI", kPlain},
};
// clang-format on

// Numbers: codes, digits joined to digits and signs stay.
const Case kNumberCases[] = {
    {"1 1715 3999 4000 0",               "{1} {1715} {3999} 4000 0",          kPlain   },
    {"3999999 4000000 4000",             "{3999999} 4000000 {4000}",          kVinculum},
    {"007 0800 00 12345678901234567890", "007 0800 00 12345678901234567890",  kPlain   },
    {"3.14 1,000 12:30 1/2 192.168.0.1", "3.14 1,000 12:30 1/2 192.168.0.1",  kPlain   },
    {"3. 3.x x.3 3,a a/3 3:",            "{3}. {3}.x x.{3} {3},a a/{3} {3}:", kPlain   },
    {"-5 +3 \u22125 (-5) x -5",          "-5 +3 \u22125 (-5) x -5",           kPlain   },
    {"5- 5+ a+5 .-5",                    "{5}- {5}+ a+{5} .-5",               kPlain   },
    {"1a a1 1_",                         "1a a1 1_",                          kPlain   },
};

// Numerals: in capitals, of two symbols or more, and under 50 when of two
// or three.
const Case kNumeralCases[] = {
    {"XII xii Xii XIi",                       "[12] xii Xii XIi",                         kPlain  },
    {"I V X L C D M II IV",                   "I V X L C D M [2] [4]",                    kPlain  },
    {"XL XLV XC LI LX LXV CD MM MIX DCL CCI", "[40] [45] XC LI LX LXV CD MM MIX DCL CCI", kPlain  },
    {"LXVI XCIX LVIII MCMXCVIII MMMCMXCIX",   "[66] [99] [58] [1998] [3999]",             kPlain  },
    {"IIII IL VV MMMM ZERO zero",             "IIII IL VV MMMM ZERO zero",                kPlain  },
    {"IIII MDCCCCX XIIJ xiij IM",             "[4] [1910] [13] xiij IM",                  kLenient},
};

// Words wholly of Unicode numerals, and numerals in capitals with bars, are
// no words of a language.
const Case kUnicodeAndBarCases[] = {
    {"\u216b \u2160 \u216f\u216f \u217c\u2179 \u2169IV \u2169iv",
     "[12] [1] [2000] [60] [14] \u2169iv",                                                  kPlain   },
    {"V\u0305 I\u0305V\u0305 v\u0305 M\u0305CC M\u0305M",
     "[5000] [4000] v\u0305 [1000200] M\u0305M",                                            kVinculum},
    {"V\u0305 I\u0305V\u0305",                                    "V\u0305 I\u0305V\u0305", kPlain   },
};

// After a heading word a numeral in capitals converts at any value, and a
// lone I, V or X too.
const Case kHeadingCases[] = {
    {"Chapter V, Part V, Book V, Volume V, Vol V, Act V, Scene V, Section V, Article V",
     "Chapter [5], Part [5], Book [5], Volume [5], Vol [5], Act [5], Scene [5], Section [5], "
     "Article [5]",                                                                                                                kPlain},
    {"Canto V, Psalm V, Episode V, Phase V, Stage V, War V, Type V, Class V",
     "Canto [5], Psalm [5], Episode [5], Phase [5], Stage [5], War [5], Type [5], Class [5]",                                      kPlain},
    {"Psalm CL, CHAPTER LX, Vol. I, Vol.  X, Act I",
     "Psalm [150], CHAPTER [60], Vol. [1], Vol.  [10], Act [1]",                                                                   kPlain},
    {"Class C, Part D, Book L, Act M",                                                   "Class C, Part D, Book L, Act M",         kPlain},
    {"chapter I, ChApter I, Chapters I, Chap I, Subchapter I, VOLume I",
     "chapter I, ChApter I, Chapters I, Chap I, Subchapter I, VOLume I",                                                           kPlain},
    {"Vol.I, Vol . I, Vol.. I, Vol, I, Chapter\u2014I, Chapter xiv",
     "Vol.I, Vol . I, Vol.. I, Vol, I, Chapter\u2014I, Chapter xiv",                                                               kPlain},
    {"that book I wanted, the part I like",                                              "that book I wanted, the part I like",    kPlain},
    {"Chapter 3, Chapter IIII, Chapter \u2160",                                          "Chapter {3}, Chapter IIII, Chapter [1]", kPlain},
};

// A list label, first in its text, counts as after a heading word.
const Case kLabelCases[] = {
    {"I. Introduction", "[1]. Introduction", kPlain},
    {" \tV) five",      " \t[5]) five",      kPlain},
    {"LI: law",         "[51]: law",         kPlain},
    {"I.",              "[1].",              kPlain},
    {"I.\u00a0M.\tPei", "[1].\u00a0M.\tPei", kPlain},
    {"C. S. Lewis",     "C. S. Lewis",       kPlain},
    {"I.x",             "I.x",               kPlain},
    {"I, x",            "I, x",              kPlain},
    {"I.\rx",           "I.\rx",             kPlain},
    {"x I. y",          "x I. y",            kPlain},
    {"i. x",            "i. x",              kPlain},
    {"(I) x",           "(I) x",             kPlain},
};

// A hyphen joins words: two that convert on their own make a range, any
// other join a compound.
const Case kJoinCases[] = {
    {"XIV-XVI 3-5 3\u20135 3\u20105 3\u20115",
     "[14]-[16] {3}-{5} {3}\u2013{5} {3}\u2010{5} {3}\u2011{5}",                                     kPlain  },
    {"XII-tone IV-drip COVID-19 F-16 3-D II-era",       "XII-tone IV-drip COVID-19 F-16 3-D II-era",
     kPlain                                                                                                  },
    {"XII\u2012tone XII\u2014tone XII--tone XII- -XII",
     "[12]\u2012tone [12]\u2014tone [12]--tone [12]- -[12]",                                         kPlain  },
    {"2024-01-15 1-415-642-4948 XIV-XVI-XX",            "2024-01-15 1-415-642-4948 XIV-XVI-XX",      kPlain  },
    {"I-V XIV-V V-XIV XIV-LX",                          "I-V XIV-V V-XIV XIV-LX",                    kPlain  },
    {"Chapter I-V, Chapter I-L",                        "Chapter [1]-[5], Chapter I-L",              kPlain  },
    {"IIII-VIII",                                       "IIII-VIII",                                 kPlain  },
    {"IIII-VIII",                                       "[4]-[8]",                                   kLenient},
    {"3-5.2 1.5-3 -3-5 3-007",                          "3-5.2 1.5-3 -3-5 3-007",                    kPlain  },
    {"XIV-3 3-XIV",                                     "[14]-{3} {3}-[14]",                         kPlain  },
};

// The examples the manual page gives, and 0 and ZERO.
const Case kExampleCases[] = {
    {"Louis XIV died in 1715.",                                 "Louis [14] died in {1715}.",         kPlain},
    {"Chapter 14, verses 3-5.",                                 "Chapter {14}, verses {3}-{5}.",      kPlain},
    {"I mix CD and MM; see XII.",                               "I mix CD and MM; see [12].",         kPlain},
    {"Pi is 3.14, not III.",                                    "Pi is 3.14, not [3].",               kPlain},
    {"World War II (1939\u20131945)",                           "World War [2] ({1939}\u2013{1945})", kPlain},
    {"Act I, Scene V. I saw an XII-tone row on pages XIV-XVI.",
     "Act [1], Scene [5]. I saw an XII-tone row on pages [14]-[16].",                                 kPlain},
    {"0 ZERO",                                                  "0 ZERO",                             kPlain},
};

struct Table {
  const Case *cases;
  size_t count;
};
template <size_t count>
constexpr Table tableOf(const Case (&cases)[count]) {
  return {cases, count};
}
const Table kTables[] = {tableOf(kCharacterCases), tableOf(kNumberCases),
                         tableOf(kNumeralCases),   tableOf(kUnicodeAndBarCases),
                         tableOf(kHeadingCases),   tableOf(kLabelCases),
                         tableOf(kJoinCases),      tableOf(kExampleCases)};

class WordRuleTest : public testing::TestWithParam<Reader> {
 protected:
  void expectAll(Table table) {
    for (const Case *c = table.cases; c != table.cases + table.count; c++) {
      EXPECT_EQ(GetParam()(c->text, c->flags), c->marked)
          << c->text << " (flags " << c->flags << ")";
    }
  }
};

TEST_P(WordRuleTest, WordsEndWhereAReaderEndsThem) { expectAll(tableOf(kCharacterCases)); }
TEST_P(WordRuleTest, NumbersConvertButCodesJoinedDigitsAndSignsStay) {
  expectAll(tableOf(kNumberCases));
}
TEST_P(WordRuleTest, NumeralsNeedCapitalsTwoSymbolsAndUnderFiftyWhenShort) {
  expectAll(tableOf(kNumeralCases));
}
TEST_P(WordRuleTest, UnicodeNumeralsAndBarsConvertAtAnyLength) {
  expectAll(tableOf(kUnicodeAndBarCases));
}
TEST_P(WordRuleTest, AHeadingWordLetsANumeralInCapitalsConvert) {
  expectAll(tableOf(kHeadingCases));
}
TEST_P(WordRuleTest, AListLabelCountsAsAfterAHeading) { expectAll(tableOf(kLabelCases)); }
TEST_P(WordRuleTest, HyphensMakeRangesOrCompounds) { expectAll(tableOf(kJoinCases)); }
TEST_P(WordRuleTest, TheManualsExamplesHold) { expectAll(tableOf(kExampleCases)); }

INSTANTIATE_TEST_SUITE_P(Readers, WordRuleTest, testing::Values(&fastReader, &plainReader),
                         [](const testing::TestParamInfo<Reader> &info) {
                           return std::string(info.param == &fastReader ? "WordReader" : "Plain");
                         });

// Cut anywhere, once or into single bytes, a text reads as it does whole.
TEST(WordReaderTest, ReadsAlikeWholeOrInPieces) {
  for (const Table &table : kTables) {
    for (const Case *c = table.cases; c != table.cases + table.count; c++) {
      const std::string_view text = c->text;
      const std::string whole = marked(text, fastFound(text, c->flags));
      for (size_t cut = 0; cut <= text.size(); cut++) {
        EXPECT_EQ(marked(text, fastFound(text, c->flags, {cut})), whole)
            << text << " cut at " << cut;
      }
      std::vector<size_t> bytes;
      for (size_t cut = 1; cut < text.size(); cut++) bytes.push_back(cut);
      EXPECT_EQ(marked(text, fastFound(text, c->flags, bytes)), whole) << text;
    }
  }
}

// A word longer than the bound is no value, and one that a piece cuts comes
// in pieces, the first marked too long; what is left to be told later is
// always shorter than 2 * longest + 32 bytes.
TEST(WordReaderTest, AWordPastTheBoundComesInPiecesAndNeverConverts) {
  constexpr size_t longest = 4;
  const std::string text = "XIV MMXIV abcdefghij XVIII-XIV XII-abcdefghij";
  EXPECT_EQ(marked(text, fastFound(text, kPlain, {}, longest)),
            "[14] MMXIV abcdefghij XVIII-XIV XII-abcdefghij");
  roman::word_reader reader(roman::style::upper, longest);
  const char *p = text.data() + 4;
  const roman::word_result head = reader.next(p, p + 3, false);  // "MMX"
  EXPECT_TRUE(head.more);
  const roman::word_result first = reader.next(p, p + 7, false);  // "MMXIV i"
  EXPECT_TRUE(first.too_long);
  EXPECT_EQ(std::string(first.first, first.last), "MMXIV");
  const char *q = text.data() + 10;
  const roman::word_result piece = reader.next(q, q + 6, false);  // "abcdef"
  EXPECT_TRUE(piece.too_long);
  const roman::word_result rest = reader.next(piece.last, piece.last + 6, false);  // "ghij X"
  EXPECT_FALSE(rest.too_long);
  EXPECT_EQ(std::string(rest.first, rest.last), "ghij");

  // A long word that ends where a piece does still ends in its digit, and
  // nothing before the next piece is read: here a letter stands there.
  roman::word_reader ending(roman::style::upper, longest);
  const std::string word = "abcdefg1";
  EXPECT_TRUE(ending.next(word.data(), word.data() + word.size(), false).too_long);
  const std::string after = "a/2 x";
  const roman::word_result two = ending.next(after.data() + 1, after.data() + after.size());
  EXPECT_EQ(std::string(two.first, two.last), "2");
  EXPECT_EQ(two.value, 0);

  for (size_t bound : {size_t{1}, size_t{4}, size_t{8}}) {
    const std::string joined =
        "XIII-" + std::string(2 * bound + 40, 'I') + std::string(90, '$') + " XX-XX-XX";
    roman::word_reader r(roman::style::upper, bound);
    const char *at = joined.data();
    const char *end = at + joined.size();
    const size_t enough = 2 * bound + 32;
    while (at != end) {
      const bool all = static_cast<size_t>(end - at) <= enough;
      const char *last = all ? end : at + enough;
      const roman::word_result word = r.next(at, last, all);
      if (word.more) {
        ASSERT_LT(static_cast<size_t>(last - word.first), enough)
            << "bound " << bound << " at " << (at - joined.data());
        at = word.first;
        continue;
      }
      if (word.first == end) break;
      at = word.last;
    }
  }
}

// Usable in constant expressions, as the rest of roman.hpp.
constexpr int valuesIn(std::string_view text) {
  roman::word_reader reader;
  int sum = 0;
  const char *p = text.data();
  const char *end = p + text.size();
  for (;;) {
    const roman::word_result word = reader.next(p, end);
    if (word.first == end) return sum;
    sum += word.value;
    p = word.last;
  }
}
static_assert(valuesIn("Louis XIV died in 1715.") == 14 + 1715);
static_assert(valuesIn("Chapter I-V") == 6);

}  // namespace
