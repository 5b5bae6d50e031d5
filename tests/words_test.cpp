// The values that stand as words in running text: each clause of the rule,
// one table of cases each, and lines of documents, run against
// roman::word_reader and against the plain reader of words_reference.h
// alike; then what only the fast reader has, pieces and a bound.

#include "words_reference.h"

#include <roman.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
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
    {"XII\u23ff XII\u2400 XII\u24ff XII\u2500 XII\u27bf XII\u27c0",
     "[12]\u23ff XII\u2400 XII\u24ff [12]\u2500 [12]\u27bf XII\u27c0", kPlain},
    {"XII\u3000XII\u303f XII\u3040",
     "[12]\u3000[12]\u303f XII\u3040", kPlain},
    {"XII\u206f XII\u2070 XII\u218f XII\u2190",
     "[12]\u206f XII\u2070 XII\u218f [12]\u2190", kPlain},
    // U+20A0..U+20CF are currency signs: a blank and one of them after a
    // word make it code, and they are no word after a label.
    {"XII \u209f XII \u20a0 XII \u20cf XII \u20d0",
     "[12] \u209f XII \u20a0 XII \u20cf [12] \u20d0", kPlain},
    {"LI: \u20a0\u20cf",
     "[51]: \u20a0\u20cf", kPlain},
    {"LI: \u209f",
     "LI: \u209f", kPlain},
    // Overlong forms, surrogates, cut and stray bytes begin no character.
    {"XII\xc0\xaf XII\xe0\x82\xa0 XII\xed\xa0\x80 XII\xe2\x80 XII\x80 XII\xf4\x90\x80\x80 "
     "XII\xf0\x80\x82\xa0V",
     "XII\xc0\xaf XII\xe0\x82\xa0 XII\xed\xa0\x80 XII\xe2\x80 XII\x80 XII\xf4\x90\x80\x80 "
     "XII\xf0\x80\x82\xa0V", kPlain},
    {"XII\xe2\x80",
     "XII\xe2\x80", kPlain},
    {"Vol.\u00a0I Vol.\tV Vol\nX Vol\rI",
     "Vol.\u00a0[1] Vol.\t[5] Vol\n[10] Vol\rI", kPlain},
};

// Code: a sign of code touching the word, an amount's sign after a blank,
// ( [ { . : / * ^ | between it and a word character (up to 8 of them on
// its right), or =" before it.
const Case kCodeCases[] = {
    {"\\5 5\\ =5 5= #5 5# $5 5$ %5 5% &5 5& @5 5@ `5 5`",
     "\\5 5\\ =5 5= #5 5# $5 5$ %5 5% &5 5& @5 5@ `5 5`", kPlain},
    {"\u00a25 5\u00a5 \u20ac5 5\u20cf \u00a15 5\u00a6",
     "\u00a25 5\u00a5 \u20ac5 5\u20cf \u00a1{5} {5}\u00a6", kPlain},
    {"5! 5? 5; '5' \"5\" ~5~ <5> }5{ 5)",
     "{5}! {5}? {5}; '{5}' \"{5}\" ~{5}~ <{5}> }{5}{ {5})", kPlain},
    {"50 % 5 $ 5 \u20ac 5\t\u00a3 5\u00a0\u20cf XII % 5 & 5  % % 5 5 \u00a6",
     "50 % 5 $ 5 \u20ac 5\t\u00a3 5\u00a0\u20cf XII % {5} & {5}  % % {5} {5} \u00a6", kPlain},
    {"ssh(1) exit(42) a[3] tab:XII \\chapter{XII} fig.XII x^2 n**2 a|XII| x.([{:/*^|XII",
     "ssh(1) exit(42) a[3] tab:XII \\chapter{XII} fig.XII x^2 n**2 a|XII| x.([{:/*^|XII", kPlain},
    {"2*x 2^10 Python 3.x (XII.md) https://example.org/XII/ XII........x \\II/ &#12; --index=345",
     "2*x 2^10 Python 3.x (XII.md) https://example.org/XII/ XII........x \\II/ &#12; --index=345",
     kPlain},
    {"$x^{2}$ issue #12 f(x)=2 \\ref{tab:XII}", "$x^{2}$ issue #12 f(x)=2 \\ref{tab:XII}", kPlain},
    {"XII.........x x.-XII x}.XII x. XII (XII) ...XII XII...",
     "[12].........x x.-[12] x}.[12] x. [12] ([12]) ...[12] [12]...", kPlain},
    {"<h2 id=\"XII\"> <a href='XII'> =\"XII\" \"XII\" = \"XII\" a=\u201cXII\u201d",
     "<h2 id=\"XII\"> <a href='XII'> =\"XII\" \"[12]\" = \"[12]\" a=\u201c[12]\u201d", kPlain},
    {"\u216b% $\u2179\u2170\u2174 (\u216b.md) \u216b\u00a0%",
     "\u216b% $\u2179\u2170\u2174 (\u216b.md) \u216b\u00a0%", kPlain},
    {"(see 3), [3], Henry VIII's **Part II** [Chapter XII](ch12.md) <h2>Chapter XII</h2> "
     "| XII | Chapter~XII, see XII.",
     "(see {3}), [{3}], Henry [8]'s **Part [2]** [Chapter [12]](ch12.md) <h2>Chapter [12]</h2> "
     "| [12] | Chapter~[12], see [12].", kPlain},
};
// clang-format on

// Numbers: leading zeros, digits joined to digits and signs stay; two
// hyphens or more before a number are a dash, no sign.
const Case kNumberCases[] = {
    {"1 1715 3999 4000 0",               "{1} {1715} {3999} 4000 0",         kPlain   },
    {"3999999 4000000 4000",             "{3999999} 4000000 {4000}",         kVinculum},
    {"007 0800 00 12345678901234567890", "007 0800 00 12345678901234567890", kPlain   },
    {"3.14 1,000 12:30 1/2 192.168.0.1", "3.14 1,000 12:30 1/2 192.168.0.1", kPlain   },
    {"3. 3.x x.3 3,a a/3 3:",            "3. 3.x x.3 {3},a a/3 {3}:",        kPlain   },
    {"-5 +3 \u22125 (-5) x -5",          "-5 +3 \u22125 (-5) x -5",          kPlain   },
    {"5- 5+ a+5 .-5",                    "{5}- {5}+ a+{5} .-5",              kPlain   },
    {"--5 x --1 Cor. ---5",              "--{5} x --{1} Cor. ---{5}",        kPlain   },
    {"-\u20105 +-5 x\u2014-5",           "-\u2010{5} +-5 x\u2014-5",         kPlain   },
    {"1a a1 1_",                         "1a a1 1_",                         kPlain   },
};

// A number, one space (U+00A0, U+2009 or U+202F too) and exactly three
// digits are the groups of one long number: none of them converts.
// clang-format off
const Case kGroupedNumberCases[] = {
    {"1 500, 25 500, 1\u00a0500, 1\u2009500, 1\u202f500, 12 345 678",
     "1 500, 25 500, 1\u00a0500, 1\u2009500, 1\u202f500, 12 345 678", kPlain},
    {"In 1990 200 people came, 4000 200 and 007 200.",
     "In 1990 200 people came, 4000 200 and 007 200.", kPlain},
    {"1990  200; 1990 2000; 12 3456; x 200; 1 20; 1 200a; 1\t200; 1\u2008200; 1\u205f200",
     "{1990}  {200}; {1990} {2000}; {12} {3456}; x {200}; {1} {20}; {1} 200a; {1}\t{200}; "
     "{1}\u2008{200}; {1}\u205f{200}", kPlain},
};
// clang-format on

// Numerals: in capitals, of two symbols or more, and under 50 when of two
// or three.
const Case kNumeralCases[] = {
    {"XII xii Xii XIi XiV",                   "[12] xii Xii XIi XiV",                     kPlain  },
    {"I V X L C D M II IV",                   "I V X L C D M [2] [4]",                    kPlain  },
    {"XL XLV XC LI LX LXV CD MM MIX DCL CCI", "[40] [45] XC LI LX LXV CD MM MIX DCL CCI", kPlain  },
    {"LXVI XCIX LVIII MCMXCVIII MMMCMXCIX",   "[66] [99] [58] [1998] [3999]",             kPlain  },
    {"IIII IL VV MMMM ZERO zero",             "IIII IL VV MMMM ZERO zero",                kPlain  },
    {"IIII MDCCCCX XIIJ xiij IM",             "[4] [1910] [13] xiij IM",                  kLenient},
};

// Words wholly of Unicode numerals, small ones too, and numerals in
// capitals with bars, are no words of a language; a word that mixes ASCII
// letters and Unicode numerals counts each by its symbols and converts
// only in capitals.
// clang-format off
const Case kUnicodeAndBarCases[] = {
    {"\u216b \u2160 \u216f\u216f \u217c\u2179 \u2169IV \u2169iv",
     "[12] [1] [2000] [60] [14] \u2169iv", kPlain},
    {"\u2179\u2170\u2174 \u2170 \u217f\u217f \u217f\u217e", "[14] [1] [2000] [1500]", kPlain},
    {"L\u216b L\u2169 \u2179X x\u2170 X\u2170 \u2169i X\u2169I",
     "[62] L\u2169 \u2179X x\u2170 X\u2170 \u2169i [21]", kPlain},
    {"V\u0305 I\u0305V\u0305 v\u0305 M\u0305CC M\u0305M V\u0305i V\u0305I",
     "[5000] [4000] v\u0305 [1000200] M\u0305M V\u0305i [5001]", kVinculum},
    {"\u2164\u0305 \u2164\u0305\u2160 \u2174\u0305", "[5000] [5001] [5000]", kVinculum},
    {"V\u0305 I\u0305V\u0305 \u2164\u0305", "V\u0305 I\u0305V\u0305 \u2164\u0305", kPlain},
};
// clang-format on

// After a heading word a numeral in capitals or in small letters converts
// at any value, and a lone I, V or X too; after Chapter and Psalm a lone
// L, C, D or M as well.
const Case kHeadingCases[] = {
    {"Chapter V, Part V, Book V, Volume V, Vol V, Act V, Scene V, Section V, Article V",
     "Chapter [5], Part [5], Book [5], Volume [5], Vol [5], Act [5], Scene [5], Section [5], "
     "Article [5]",                                                                           kPlain},
    {"Canto V, Psalm V, Episode V, Phase V, Stage V, War V, Type V, Class V",
     "Canto [5], Psalm [5], Episode [5], Phase [5], Stage [5], War [5], Type [5], Class [5]", kPlain},
    {"Psalm CL, CHAPTER LX, Vol. I, Vol.  X, Act I",
     "Psalm [150], CHAPTER [60], Vol. [1], Vol.  [10], Act [1]",                              kPlain},
    {"Class C, Part D, Book L, Act M, Volume L, Section C, Book d, Canto m",
     "Class C, Part D, Book L, Act M, Volume L, Section C, Book d, Canto m",                  kPlain},
    {"Chapter L, Psalm C, CHAPTER D, PSALM M, Chapter l, Psalm c, Chapter~L",
     "Chapter [50], Psalm [100], CHAPTER [500], PSALM [1000], Chapter [50], Psalm [100], "
     "Chapter~[50]",                                                                          kPlain},
    {"Vol. ii, Psalm cxix, Book iv, Part v, Scene x, Act mix",
     "Vol. [2], Psalm [119], Book [4], Part [5], Scene [10], Act [1009]",                     kPlain},
    {"chapter I, ChApter I, Chapters I, Chap I, Subchapter I, VOLume I",
     "chapter I, ChApter I, Chapters I, Chap I, Subchapter I, VOLume I",                      kPlain},
    {"Vol.I, Vol . I, Vol.. I, Vol, I, Chapter\u2014I, Chapter xiv",
     "Vol.I, Vol . I, Vol.. I, Vol, I, Chapter\u2014I, Chapter [14]",                         kPlain},
    {"Part~I, Chapter ~ I, Chapter.~I, Chapter~~I, Chapter~.I, Chapter: I, Part) V",
     "Part~[1], Chapter ~ [1], Chapter.~[1], Chapter~~[1], Chapter~.I, Chapter: I, Part) V",  kPlain},
    {"Chapter \u2179x, Chapter X\u2170, Chapter Xii, Chapter L\u2169, Chapter \u2179",
     "Chapter \u2179x, Chapter X\u2170, Chapter Xii, Chapter [60], Chapter [10]",             kPlain},
    {"that book I wanted, the part I like, Part one X, Part the V",
     "that book I wanted, the part I like, Part one X, Part the V",                           kPlain},
    {"Chapter 3, Chapter IIII, Chapter \u2160, Chapter 0, Chapter ZERO, Chapter zero",
     "Chapter {3}, Chapter IIII, Chapter [1], Chapter 0, Chapter ZERO, Chapter zero",         kPlain},
};

// A list label, a numeral in capitals first in its text after blanks and
// list marks, perhaps in parentheses, then . ) or : and a blank or the
// end, converts when of two symbols or more or a lone I, V or X; but not
// before a word in small letters, nor (a lone I, V or X) before an
// initial, nor after ':' before a word unless it converts on its own. A
// number as a label stays.
// clang-format off
const Case kLabelCases[] = {
    // Labels that convert.
    {"I. Introduction",                       "[1]. Introduction",                       kPlain},
    {"I.",                                    "[1].",                                    kPlain},
    {"- I. Origins",                          "- [1]. Origins",                          kPlain},
    {"  * V) Results",                        "  * [5]) Results",                        kPlain},
    {"# I. Introduction",                     "# [1]. Introduction",                     kPlain},
    {"## LI. Methods",                        "## [51]. Methods",                        kPlain},
    {"> X. Methods",                          "> [10]. Methods",                         kPlain},
    {"> - I. Results",                        "> - [1]. Results",                        kPlain},
    {"> > I. Results",                        "> > [1]. Results",                        kPlain},
    {"\u2022 V. Bullet",                      "\u2022 [5]. Bullet",                      kPlain},
    {"+\tX) Ten",                             "+\t[10]) Ten",                            kPlain},
    {"(I) First",                             "([1]) First",                             kPlain},
    {"- (V) Five",                            "- ([5]) Five",                            kPlain},
    {"(LI) Law",                              "([51]) Law",                              kPlain},
    {"CD) Compact disc",                      "[400]) Compact disc",                     kPlain},
    {"LI. Law",                               "[51]. Law",                               kPlain},
    {"XLII: Law",                             "[42]: Law",                               kPlain},
    {"I: First",                              "[1]: First",                              kPlain},
    {"XL: Extra Large",                       "[40]: Extra Large",                       kPlain},
    {"IV: 128-bit key",                       "[4]: 128-bit key",                        kPlain},
    {"LI:",                                   "[51]:",                                   kPlain},
    {"V. Smith",                              "[5]. Smith",                              kPlain},
    {"I.  M. Pei",                            "[1].  M. Pei",                            kPlain},
    {"XI. M. Pei",                            "[11]. M. Pei",                            kPlain},
    // A word in small letters, and a word after ':', count within the 16
    // bytes after the mark only.
    {"I.               x",                    "I.               x",                      kPlain},
    {"I.                x",                   "[1].                x",                   kPlain},
    {"LI: \u2014\u2014\u2014\u2014 Law",      "LI: \u2014\u2014\u2014\u2014 Law",        kPlain},
    {"LI: \u2014\u2014\u2014\u2014\u2014Law", "[51]: \u2014\u2014\u2014\u2014\u2014Law", kPlain},
    // Labels that stay: before a word in small letters, before an initial,
    // after ':' before a word, or of one symbol but I, V and X.
    {" \tV) five",                            " \tV) five",                              kPlain},
    {"LI: law",                               "LI: law",                                 kPlain},
    {"XLII: law",                             "XLII: law",                               kPlain},
    {"(I) x",                                 "(I) x",                                   kPlain},
    {"I. \u2014 the end",                     "I. \u2014 the end",                       kPlain},
    {"CD: compact disc",                      "CD: compact disc",                        kPlain},
    {"IV: initialisation vector",             "IV: initialisation vector",               kPlain},
    {"CI: upgrade",                           "CI: upgrade",                             kPlain},
    {"CD: *compact disc*",                    "CD: *compact disc*",                      kPlain},
    {"CD: Compact disc",                      "CD: Compact disc",                        kPlain},
    {"MD: Doctor of Medicine",                "MD: Doctor of Medicine",                  kPlain},
    {"MM: Millimetres",                       "MM: Millimetres",                         kPlain},
    {"I.\u00a0M.\tPei",                       "I.\u00a0M.\tPei",                         kPlain},
    {"I. M. Pei",                             "I. M. Pei",                               kPlain},
    {"V. S. Naipaul",                         "V. S. Naipaul",                           kPlain},
    {"C. S. Lewis",                           "C. S. Lewis",                             kPlain},
    {"D. H. Lawrence",                        "D. H. Lawrence",                          kPlain},
    // No label: a mark without a blank after it, another mark, a numeral not
    // in capitals, or more than blanks and list marks before it.
    {"I.x",                                   "I.x",                                     kPlain},
    {"I, X",                                  "I, X",                                    kPlain},
    {"I.\rX",                                 "I.\rX",                                   kPlain},
    {"I.~Intro",                              "I.~Intro",                                kPlain},
    {"x I. Y",                                "x I. Y",                                  kPlain},
    {"i. X",                                  "i. X",                                    kPlain},
    {"ii. Two",                               "ii. Two",                                 kPlain},
    {"-I. Intro",                             "-I. Intro",                               kPlain},
    {">I. Intro",                             ">I. Intro",                               kPlain},
    {"#> I. Intro",                           "#> I. Intro",                             kPlain},
    {"-- I. Intro",                           "-- I. Intro",                             kPlain},
    {"(I: First",                             "(I: First",                               kPlain},
    {"(I). First",                            "(I). First",                              kPlain},
    // A number as a label stays; one that is no label converts.
    {"1. Install",                            "1. Install",                              kPlain},
    {"2) Run",                                "2) Run",                                  kPlain},
    {"(3) x",                                 "(3) x",                                   kPlain},
    {"- 4: Four",                             "- 4: Four",                               kPlain},
    {"(5). Five",                             "({5}). Five",                             kPlain},
    {"see 1. Install",                        "see {1}. Install",                        kPlain},
};
// clang-format on

// A citation: a numeral in small letters after a cited work (one capital
// and small letters) or first in its text, then '.' or ',', one blank and
// a number.
// clang-format off
const Case kCitationCases[] = {
    {"Gen. vii. 4", "Gen. [7]. {4}", kPlain},
    {"Ps.\u00a0xci.\t3", "Ps.\u00a0[91].\t{3}", kPlain},
    {"Leviticus, xvii, 7", "Leviticus, [17], {7}", kPlain},
    {"Gen. i. 27; P. L. i. 263", "Gen. [1]. {27}; P. L. [1]. {263}", kPlain},
    {"Acts xi. 26; Ps. cxix. 105; Gen. vii. 4, 5; Gen. iij. 4",
     "Acts [11]. {26}; Ps. [119]. {105}; Gen. [7]. {4}, {5}; Gen. iij. {4}", kPlain},
    {"Gen. iij. 4", "Gen. [3]. {4}", kLenient},
    {"vi. 6.", "[6]. {6}.", kPlain},
    {"  - v, 0123", "  - [5], 0123", kPlain},
    {"(vi. 6", "(vi. {6}", kPlain},
    {"Emacs, vi. --Rev. xviii. p. xiv Python v. 3",
     "Emacs, vi. --Rev. xviii. p. xiv Python v. {3}", kPlain},
    {"Liana v. 1.0, Chaucer, c. 1386, A. D. 1215, Keynes, J. M. 1936",
     "Liana v. 1.0, Chaucer, c. {1386}, A. D. {1215}, Keynes, J. M. {1936}", kPlain},
    {"Gen.  vii. 4; Gen. vii.  4; Gen. vii: 4; Gen. vii. 4a; Gen. vii. 4:5",
     "Gen.  vii. {4}; Gen. vii.  {4}; Gen. vii: {4}; Gen. vii. 4a; Gen. vii. 4:5", kPlain},
    {"GEN. vii. 4; gen. vii. 4; McGen. vii. 4; Gen.vii. 4; Gen. Vii. 4",
     "GEN. vii. {4}; gen. vii. {4}; McGen. vii. {4}; Gen.vii. {4}; Gen. Vii. {4}", kPlain},
    {"Acts xi, 26; Acts  xi. 26; Acts x. 26; Acts\u00a0xi. 26",
     "Acts xi, {26}; Acts  xi. {26}; Acts x. {26}; Acts\u00a0[11]. {26}", kPlain},
};
// clang-format on

// One or two hyphens join words: two that convert on their own make a
// range, and so does a lone I, V or X before a numeral that does; any
// other join is a compound. Three hyphens or more join nothing.
// clang-format off
const Case kJoinCases[] = {
    {"XIV-XVI 3-5 3\u20135 3\u20105 3\u20115",
     "[14]-[16] {3}-{5} {3}\u2013{5} {3}\u2010{5} {3}\u2011{5}", kPlain},
    {"XII-tone IV-drip COVID-19 F-16 3-D II-era",
     "XII-tone IV-drip COVID-19 F-16 3-D II-era", kPlain},
    {"XII\u2012tone XII\u2014tone XII--tone XII- -XII",
     "[12]\u2012tone [12]\u2014tone XII--tone [12]- -[12]", kPlain},
    {"2024-01-15 1-415-642-4948 XIV-XVI-XX", "2024-01-15 1-415-642-4948 XIV-XVI-XX", kPlain},
    {"pp. 285--286, 1990--91, 3--5, XIV--XVI, XII\u2013-XIV",
     "pp. {285}--{286}, {1990}--{91}, {3}--{5}, [14]--[16], [12]\u2013-[14]", kPlain},
    {"XII---tone, ---5, 3---5, a---5, a--5, XIV--XVI--XX, XIV---XVI-XX",
     "[12]---tone, ---{5}, {3}---{5}, a---{5}, a--5, XIV--XVI--XX, [14]---[16]-[20]", kPlain},
    {"I-IV, volumes I--III, V-XIV, X-XII, I-\u216b",
     "[1]-[4], volumes [1]--[3], [5]-[14], [10]-[12], [1]-[12]", kPlain},
    {"I-V XIV-V XIV-LX I-80 I-iv I-LX L-XIV =I-IV",
     "I-V XIV-V XIV-LX I-80 I-iv I-LX L-XIV =I-IV", kPlain},
    {"Chapter I-V, Chapter I-L, Part I-L, Chapter i-iv, Vol. ii--iv",
     "Chapter [1]-[5], Chapter [1]-[50], Part I-L, Chapter [1]-[4], Vol. [2]--[4]", kPlain},
    {"see Scene 6-vi, then Act 3-iv", "see Scene {6}-[6], then Act {3}-[4]", kPlain},
    {"IIII-VIII", "IIII-VIII", kPlain},
    {"IIII-VIII", "[4]-[8]", kLenient},
    {"3-5.2 1.5-3 -3-5 3-007", "3-5.2 1.5-3 -3-5 3-007", kPlain},
    {"$5-10 5-10% x=XIV-XVI (XII-XIV.md)", "$5-10 5-10% x=XIV-XVI (XII-XIV.md)", kPlain},
    {"XIV-3 3-XIV", "[14]-{3} {3}-[14]", kPlain},
};
// clang-format on

// Lines of the documents a reader meets: a glossary, a Markdown outline,
// LaTeX, a rendered manual page, a changelog and Bible citations.
// clang-format off
const Case kDocumentLineCases[] = {
    {"DC: direct current, as opposed to AC.", "DC: direct current, as opposed to AC.", kPlain},
    {"IV: initialisation vector, 16 bytes for AES-128.",
     "IV: initialisation vector, {16} bytes for AES-128.", kPlain},
    {"XL: Extra Large, the size after L.", "[40]: Extra Large, the size after L.", kPlain},
    {"# Part II: The Methods", "# Part [2]: The Methods", kPlain},
    {"## III. Background", "## [3]. Background", kPlain},
    {"  - IV) Results, as in [Chapter XII](ch12.md)",
     "  - [4]) Results, as in [Chapter [12]](ch12.md)", kPlain},
    {"> **Note:** steps 3-5 of 12 are optional.",
     "> **Note:** steps {3}-{5} of {12} are optional.", kPlain},
    {"1. Install the package with `make install`.",
     "1. Install the package with `make install`.", kPlain},
    {"| XII | 12 | twelve |", "| [12] | {12} | twelve |", kPlain},
    {"<h2 id=\"ch-XII\">Chapter XII</h2>", "<h2 id=\"ch-XII\">Chapter [12]</h2>", kPlain},
    {"\\chapter{XII}\\label{ch:XII}", "\\chapter{XII}\\label{ch:XII}", kPlain},
    {"see Chapter~XII and Table~3 on page~4.",
     "see Chapter~[12] and Table~{3} on page~{4}.", kPlain},
    {"$x^2 + y^2 = 25$ for all $n \\geq 3$", "$x^2 + y^2 = 25$ for all $n \\geq 3$", kPlain},
    {"\\section{Part~IV}\\setcounter{page}{12}",
     "\\section{Part~[4]}\\setcounter{page}{{12}}", kPlain},
    {"\\item[(iii)] the third case", "\\item[(iii)] the third case", kPlain},
    {"SSH(1)                  General Commands Manual                 SSH(1)",
     "SSH(1)                  General Commands Manual                 SSH(1)", kPlain},
    {"SEE ALSO  ssh(1), scp(1)", "SEE ALSO  ssh(1), scp(1)", kPlain},
    {"     -1      Forces ssh to try protocol version 1 only.",
     "     -1      Forces ssh to try protocol version {1} only.", kPlain},
    {"     The ssh utility exits 0 on success, and >0 if an error occurs.",
     "     The ssh utility exits 0 on success, and >0 if an error occurs.", kPlain},
    {"OpenBSD 7.4                     March 3, 2024                    OpenBSD 7.4",
     "OpenBSD 7.4                     March {3}, {2024}                    OpenBSD 7.4", kPlain},
    {"  * Fix bug #12 in 2.3.1; see CVE-2024-1234.",
     "  * Fix bug #12 in 2.3.1; see CVE-2024-1234.", kPlain},
    {"## [2.4.0] - 2024-05-01", "## [2.4.0] - 2024-05-01", kPlain},
    {"  - Raise the limit from 100 to 1 000 entries (50 % faster); exit(2) on errors.",
     "  - Raise the limit from {100} to 1 000 entries (50 % faster); exit(2) on errors.", kPlain},
    {"Syn. -- Wise; prudent. See Gen. iii. 6, and Prov. xxiv. 5.",
     "Syn. -- Wise; prudent. See Gen. [3]. {6}, and Prov. [24]. {5}.", kPlain},
    {"(Leviticus, xvii, 7.)", "(Leviticus, [17], {7}.)", kPlain},
    {"1 Cor. xiii. 4-7; Acts xi. 26", "{1} Cor. [13]. {4}-{7}; Acts [11]. {26}", kPlain},
    {"   --Milton, P. L. i. 263.", "   --Milton, P. L. [1]. {263}.", kPlain},
    {"Psalm xxiii, Psalm C, and Rev. xxii. 13.",
     "Psalm [23], Psalm [100], and Rev. [22]. {13}.", kPlain},
};
// clang-format on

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
const Table kTables[] = {
    tableOf(kCharacterCases),     tableOf(kCodeCases),         tableOf(kNumberCases),
    tableOf(kGroupedNumberCases), tableOf(kNumeralCases),      tableOf(kUnicodeAndBarCases),
    tableOf(kHeadingCases),       tableOf(kLabelCases),        tableOf(kCitationCases),
    tableOf(kJoinCases),          tableOf(kDocumentLineCases), tableOf(kExampleCases)};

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
TEST_P(WordRuleTest, CodeKeepsNumbersAndNumeralsAsTheyAre) { expectAll(tableOf(kCodeCases)); }
TEST_P(WordRuleTest, NumbersConvertButLeadingZerosJoinedDigitsAndSignsStay) {
  expectAll(tableOf(kNumberCases));
}
TEST_P(WordRuleTest, TheGroupsOfALongNumberStay) { expectAll(tableOf(kGroupedNumberCases)); }
TEST_P(WordRuleTest, NumeralsNeedCapitalsTwoSymbolsAndUnderFiftyWhenShort) {
  expectAll(tableOf(kNumeralCases));
}
TEST_P(WordRuleTest, UnicodeNumeralsAndBarsConvertAtAnyLength) {
  expectAll(tableOf(kUnicodeAndBarCases));
}
TEST_P(WordRuleTest, AHeadingWordLetsANumeralInCapitalsOrSmallLettersConvert) {
  expectAll(tableOf(kHeadingCases));
}
TEST_P(WordRuleTest, AListLabelConvertsUnlessASmallWordOrAnInitialFollows) {
  expectAll(tableOf(kLabelCases));
}
TEST_P(WordRuleTest, ACitationLetsANumeralInSmallLettersConvert) {
  expectAll(tableOf(kCitationCases));
}
TEST_P(WordRuleTest, HyphensMakeRangesOrCompounds) { expectAll(tableOf(kJoinCases)); }
TEST_P(WordRuleTest, LinesOfDocumentsReadAsTheirReadersWould) {
  expectAll(tableOf(kDocumentLineCases));
}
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

// The texts of the tables' cases read with flags, each followed by
// separator.
std::string tablesJoined(int flags, std::string_view separator) {
  std::string text;
  for (const Table &table : kTables) {
    for (const Case *c = table.cases; c != table.cases + table.count; c++) {
      if (c->flags == flags) text.append(c->text).append(separator);
    }
  }
  return text;
}

// A text of records reads as its records do, each read as a text of its
// own, whole or in pieces: the tables' texts joined by each kind of end, and
// records whose ends a reader that passes them must not read past.
TEST(WordReaderTest, RecordsReadEachAsATextOfItsOwn) {
  const char *const edges[] = {
      "I-\nIV",                // no range across an end
      "Psalm\ncxix",           // nor a heading
      "see\nI. Intro",         // a label first in its record
      "the\nmix. 5",           // a citation's numeral first in its record
      "say I\nam I'm V-8",     // a lone symbol at a record's end, and within
      "I.\r\nI.\rX I. XII\r",  // a CR before the end is none of the record
      "\n\n  \n%\nXIV\n",      // records of no words
      "And I\nThe XII\nJim X\nLouis\nXIV",
  };
  for (int flags = 0; flags <= (kVinculum | kLenient); flags++) {
    for (const std::string_view separator :
         {std::string_view("\n"), std::string_view("\r\n"), std::string_view("\0", 1)}) {
      std::string text;
      for (const char *edge : edges) text.append(edge).append(separator);
      text += tablesJoined(flags, separator);
      const char end = separator.back();
      const std::string expected = marked(
          text,
          wordsref::valuesInRecords(text, (flags & kVinculum) != 0, (flags & kLenient) != 0, end));
      const roman::style s = styleOf(flags);
      EXPECT_EQ(marked(text, wordsref::foundInRecords(text, s, end)), expected) << flags;
      for (size_t cut = 0; cut <= text.size(); cut += 7) {
        EXPECT_EQ(marked(text, wordsref::foundInRecords(text, s, end,
                                                        {cut, std::min(cut + 1, text.size())})),
                  expected)
            << "flags " << flags << ", cut at " << cut;
      }
    }
  }
}

// A long text, read sixteen bytes at a step where it can be, reads as the
// plain reader reads it: the tables' texts joined into one, whole and in
// pieces.
TEST(WordReaderTest, ALongTextReadsAsThePlainReaderReads) {
  for (int flags = 0; flags <= (kVinculum | kLenient); flags++) {
    const std::string text = tablesJoined(flags, flags % 2 == 0 ? "\n" : " ");
    const std::string expected = plainReader(text, flags);
    EXPECT_EQ(marked(text, fastFound(text, flags)), expected) << flags;
    for (size_t cut = 0; cut <= text.size(); cut += 5) {
      EXPECT_EQ(marked(text, fastFound(text, flags, {cut})), expected)
          << flags << " cut at " << cut;
    }
  }
}

// Compiled, the reader takes no sixteen-byte steps: what it finds in a long
// text then is what it finds at run time.
constexpr char kLongText[] =
    "Chapter IV. The Bionic Dog drinks; I'm told Louis XIV and Henry VIII met in 1520.\n"
    "  - II. Methods: see Gen. vii. 4, Acts xi. 26 and pages 3-5, XIV-XVI.\n"
    "I saw an XII-tone row. And I said: Part the V, Volume V, Scene 6-vi, then Act 3-iv!\n"
    "mix. 5\r\nThe MMXXIV release; Psalm cxix; World War II (1939\u20131945).\n";
// Where the words of value stand in text and what they are worth, in one
// number.
constexpr std::uint64_t valuesChecked(const char *text, std::size_t size, bool records) {
  roman::word_reader reader;
  std::uint64_t sum = 0;
  const char *p = text;
  const char *end = text + size;
  for (;;) {
    const roman::word_result word =
        records ? reader.next_in_records(p, end, '\n') : reader.next(p, end);
    if (word.first == end) return sum;
    if (word.value != 0) {
      sum = sum * 31 + static_cast<std::uint64_t>(word.value) * 7 +
            static_cast<std::uint64_t>(word.first - text);
    }
    p = word.last;
  }
}
TEST(WordReaderTest, CompiledReadsAsAtRunTime) {
  constexpr std::size_t size = sizeof kLongText - 1;
  constexpr std::uint64_t compiled = valuesChecked(kLongText, size, false);
  constexpr std::uint64_t compiledInRecords = valuesChecked(kLongText, size, true);
  const std::string text(kLongText, size);
  EXPECT_EQ(valuesChecked(text.data(), size, false), compiled);
  EXPECT_EQ(valuesChecked(text.data(), size, true), compiledInRecords);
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

// The values the reader finds in text, read whole, from where it stands.
std::vector<int> valuesRead(roman::word_reader &reader, std::string_view text) {
  std::vector<int> values;
  const char *p = text.data();
  const char *end = p + text.size();
  for (;;) {
    const roman::word_result word = reader.next(p, end);
    if (word.first == end) return values;
    if (word.value != 0) values.push_back(word.value);
    p = word.last;
  }
}

// A reader goes on into whatever it is given next as the same text, and
// start() begins a new one with the style and the bound kept.
TEST(WordReaderTest, StartBeginsTheNextTextWithTheSameStyleAndBound) {
  const struct {
    const char *first;
    const char *second;
    std::vector<int> goingOn;  // the second text's values read as more of the first
  } cases[] = {
      {"Chapter",  "I. Intro", {}   }, // no label, as not first in its text
      {"see XIV-", "XVI",      {}   }, // the second side of a join
      {"Psalm",    " cxix",    {119}}, // a heading's numeral
  };
  for (const auto &c : cases) {
    roman::word_reader reader;
    valuesRead(reader, c.first);
    EXPECT_EQ(valuesRead(reader, c.second), c.goingOn) << c.first << " then " << c.second;
    reader.start();
    roman::word_reader fresh;
    EXPECT_EQ(valuesRead(reader, c.second), valuesRead(fresh, c.second)) << c.second;
  }
  roman::word_reader bounded(roman::style::vinculum, 4);
  valuesRead(bounded, "Chapter");
  bounded.start();
  EXPECT_EQ(valuesRead(bounded, "I. V̅ MMXIV"), (std::vector<int>{1, 5000}));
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
