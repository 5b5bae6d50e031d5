// A plain reader of the values that stand as words in a text, written step
// by step and slow on purpose: the tests and fuzz targets hold the fast
// reader of roman.hpp to it, read through foundByWordReader at the end.
//
// The text is cut into characters, then into words; each word is judged by
// the clauses in turn, one small function each (code, number, numeral,
// heading, list label, citation), and last the words that hyphens join are
// judged together as a range or a compound.

#ifndef ROMAN_TESTS_WORDS_REFERENCE_H
#define ROMAN_TESTS_WORDS_REFERENCE_H

#include <roman.hpp>

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wordsref {

// A word that converts: where it is in the text, its value, and whether it was read as a
// numeral (else it is a number of digits).
struct Found {
  std::size_t offset;
  std::size_t size;
  int value;
  bool numeral;
};

// True when all four fields are equal.
inline bool operator==(const Found &a, const Found &b) {
  return a.offset == b.offset && a.size == b.size && a.value == b.value && a.numeral == b.numeral;
}

// The code of a byte that begins no character, and of the place past either end of the text.
constexpr long kInvalid = -1;
constexpr long kNoChar = -2;

// One character of the text: a valid UTF-8 character, or a byte that begins none (kInvalid).
struct Char {
  std::size_t offset;
  std::size_t size;
  long code;
};

// A longest run of word characters, as indices [first, last) into the characters.
struct Word {
  std::size_t first;
  std::size_t last;
};

// Everything the clauses look at: the text, its characters, its words and the options.
struct Text {
  std::string_view bytes;
  std::vector<Char> chars;
  std::vector<Word> words;
  bool vinculum;
  bool lenient;
};

// ---------------------------------------------------------------------------
// Characters

// The character at offset: the lead byte gives the length, and the result must be the
// shortest form of a code point up to U+10FFFF that is no surrogate; else the byte alone.
inline Char decodeAt(std::string_view text, std::size_t offset) {
  const auto lead = static_cast<unsigned char>(text[offset]);
  if (lead < 0x80) return {offset, 1, lead};
  std::size_t size = 0;
  long code = 0;
  long least = 0;
  if (lead >= 0xC0 && lead <= 0xDF) size = 2, code = lead & 0x1F, least = 0x80;
  if (lead >= 0xE0 && lead <= 0xEF) size = 3, code = lead & 0x0F, least = 0x800;
  if (lead >= 0xF0 && lead <= 0xF7) size = 4, code = lead & 0x07, least = 0x10000;
  const Char invalid = {offset, 1, kInvalid};
  if (size == 0 || offset + size > text.size()) return invalid;
  for (std::size_t k = 1; k < size; k++) {
    const auto next = static_cast<unsigned char>(text[offset + k]);
    if ((next & 0xC0) != 0x80) return invalid;
    code = code << 6 | (next & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return invalid;
  return {offset, size, code};
}

// Splits the whole text into characters.
inline std::vector<Char> decode(std::string_view text) {
  std::vector<Char> chars;
  chars.reserve(text.size());
  for (std::size_t offset = 0; offset < text.size(); offset += chars.back().size) {
    chars.push_back(decodeAt(text, offset));
  }
  return chars;
}

inline bool in(long code, long low, long high) { return code >= low && code <= high; }
inline bool isDigit(const Char &c) { return in(c.code, '0', '9'); }
inline bool isSmallLetter(const Char &c) { return in(c.code, 'a', 'z'); }
inline bool isCapital(const Char &c) { return in(c.code, 'A', 'Z'); }

// ¢ £ ¤ ¥ and the block of currency signs U+20A0..U+20CF.
inline bool isCurrency(const Char &c) {
  return in(c.code, 0xA2, 0xA5) || in(c.code, 0x20A0, 0x20CF);
}

// ASCII letters, digits and _, bytes that begin no character, and every character from
// U+0080 up but the spaces, punctuation, currency signs, arrows, boxes and symbols left out
// below.
inline bool isWordChar(const Char &c) {
  if (c.code == kInvalid) return true;
  if (c.code < 0x80) return isCapital(c) || isSmallLetter(c) || isDigit(c) || c.code == '_';
  return !(in(c.code, 0x80, 0xBF) || c.code == 0xD7 || c.code == 0xF7 ||
           in(c.code, 0x2000, 0x206F) || in(c.code, 0x20A0, 0x20CF) || in(c.code, 0x2190, 0x23FF) ||
           in(c.code, 0x2500, 0x27BF) || in(c.code, 0x3000, 0x303F));
}

inline bool isBlank(const Char &c) {
  return c.code == ' ' || c.code == '\t' || c.code == '\n' || c.code == 0xA0;
}

// The hyphens that join words: - U+2010 U+2011 U+2013.
inline bool isHyphen(const Char &c) {
  return c.code == '-' || c.code == 0x2010 || c.code == 0x2011 || c.code == 0x2013;
}

// The character at index k, or one of code kNoChar past the text's end.
inline Char charAt(const Text &t, std::size_t k) {
  return k < t.chars.size() ? t.chars[k] : Char{t.bytes.size(), 0, kNoChar};
}

// The character n places before index k, or one of code kNoChar before the text's start.
inline Char charBefore(const Text &t, std::size_t k, std::size_t n = 1) {
  return n <= k ? t.chars[k - n] : Char{0, 0, kNoChar};
}

// ---------------------------------------------------------------------------
// Words

// The longest runs of word characters, in order.
inline std::vector<Word> cutWords(const std::vector<Char> &chars) {
  std::vector<Word> words;
  for (std::size_t k = 0; k < chars.size(); k++) {
    if (!isWordChar(chars[k])) continue;
    if (k > 0 && isWordChar(chars[k - 1])) {
      words.back().last = k + 1;
    } else {
      words.push_back({k, k + 1});
    }
  }
  return words;
}

inline std::string_view wordText(const Text &t, const Word &w) {
  const std::size_t begin = t.chars[w.first].offset;
  const std::size_t end = t.chars[w.last - 1].offset + t.chars[w.last - 1].size;
  return t.bytes.substr(begin, end - begin);
}

// Whether is holds for every character of [first, last).
template <class Is>
bool allOf(const Text &t, std::size_t first, std::size_t last, Is is) {
  for (std::size_t k = first; k < last; k++) {
    if (!is(t.chars[k])) return false;
  }
  return true;
}

inline bool isNumberWord(const Text &t, const Word &w) {
  return allOf(t, w.first, w.last, isDigit);
}

// ---------------------------------------------------------------------------
// Code: a number or numeral that is part of a program, a path or markup

// \ = # $ % & @ ` and the currency signs: right before or after a word, they make it code.
inline bool isCodeSign(const Char &c) {
  const long k = c.code;
  return k == '\\' || k == '=' || k == '#' || k == '$' || k == '%' || k == '&' || k == '@' ||
         k == '`' || isCurrency(c);
}

// % $ and the currency signs: after a blank after a word, they make it code (50 %, 5 €).
inline bool isAmountSign(const Char &c) { return c.code == '%' || c.code == '$' || isCurrency(c); }

// ( [ { . : / * ^ |: these alone between a word and a word character make it code.
inline bool isCodeJoiner(const Char &c) {
  const long k = c.code;
  return k == '(' || k == '[' || k == '{' || k == '.' || k == ':' || k == '/' || k == '*' ||
         k == '^' || k == '|';
}

// The most joiners between a word and the word character on its right that make it code.
constexpr std::size_t kJoinersOnTheRight = 8;

inline bool touchesCodeSign(const Text &t, const Word &w) {
  return isCodeSign(charBefore(t, w.first)) || isCodeSign(charAt(t, w.last));
}

inline bool amountAfter(const Text &t, const Word &w) {
  return isBlank(charAt(t, w.last)) && isAmountSign(charAt(t, w.last + 1));
}

// Any number of joiners, and a word character before them (ssh(1), fig.XII, n**2).
inline bool joinedToAWordOnTheLeft(const Text &t, const Word &w) {
  std::size_t k = w.first;
  while (isCodeJoiner(charBefore(t, k))) k--;
  return k < w.first && isWordChar(charBefore(t, k));
}

// 1 to 8 joiners, and a word character after them (3.x, 2*x, XII.md).
inline bool joinedToAWordOnTheRight(const Text &t, const Word &w) {
  std::size_t k = w.last;
  while (isCodeJoiner(charAt(t, k))) k++;
  const std::size_t run = k - w.last;
  return run >= 1 && run <= kJoinersOnTheRight && isWordChar(charAt(t, k));
}

// =" or =' right before the word (id="XII").
inline bool isAttributeValue(const Text &t, const Word &w) {
  const long quote = charBefore(t, w.first).code;
  return charBefore(t, w.first, 2).code == '=' && (quote == '"' || quote == '\'');
}

inline bool isCode(const Text &t, const Word &w) {
  return touchesCodeSign(t, w) || amountAfter(t, w) || joinedToAWordOnTheLeft(t, w) ||
         joinedToAWordOnTheRight(t, w) || isAttributeValue(t, w);
}

// ---------------------------------------------------------------------------
// List marks and labels

// A mark of one character: - * + or U+2022.
inline bool isSingleListMark(long code) {
  return code == '-' || code == '*' || code == '+' || code == 0x2022;
}

// Whether characters [0, end) are only blanks and list marks, each mark (one of - * + U+2022,
// or a run of # or of >) with one blank or more after it: "  * ", "> - ", "## ".
inline bool onlyListMarksBefore(const Text &t, std::size_t end) {
  std::size_t k = 0;
  while (k < end) {
    const long code = t.chars[k].code;
    if (isBlank(t.chars[k])) {
      k++;
      continue;
    }
    if (code == '#' || code == '>') {
      while (k < end && t.chars[k].code == code) k++;
    } else if (isSingleListMark(code)) {
      k++;
    } else {
      return false;
    }
    if (k == end || !isBlank(t.chars[k])) return false;
  }
  return true;
}

// The index of the mark of word w as a list label: first in its text, perhaps right after a
// "(" (and then its mark is ")"), its mark . ) or : followed by a blank or the text's end.
inline std::optional<std::size_t> labelMark(const Text &t, const Word &w) {
  const bool parenthesised = charBefore(t, w.first).code == '(';
  if (!onlyListMarksBefore(t, parenthesised ? w.first - 1 : w.first)) return std::nullopt;
  const long mark = charAt(t, w.last).code;
  const bool isMark = parenthesised ? mark == ')' : mark == '.' || mark == ')' || mark == ':';
  if (!isMark) return std::nullopt;
  const Char after = charAt(t, w.last + 1);
  if (after.code != kNoChar && !isBlank(after)) return std::nullopt;
  return w.last;
}

// How far past a label's mark its next word is looked for, in bytes.
constexpr std::size_t kNextWordBytes = 16;

// The first word character that starts within the 16 bytes right after the mark; blanks
// and punctuation before it are skipped.
inline std::optional<Char> nextWordAfter(const Text &t, std::size_t mark) {
  const std::size_t from = t.chars[mark].offset + t.chars[mark].size;
  for (std::size_t k = mark + 1; k < t.chars.size() && t.chars[k].offset < from + kNextWordBytes;
       k++) {
    if (isWordChar(t.chars[k])) return t.chars[k];
  }
  return std::nullopt;
}

// Right after the mark, one blank, a capital A..Z and '.' (the M. of I. M. Pei).
inline bool initialAfter(const Text &t, std::size_t mark) {
  return isBlank(charAt(t, mark + 1)) && isCapital(charAt(t, mark + 2)) &&
         charAt(t, mark + 3).code == '.';
}

// ---------------------------------------------------------------------------
// Numbers

inline bool isJoinedPunctuation(long code) {
  return code == '.' || code == ',' || code == ':' || code == '/';
}

// A digit next to the word through one . , : or / on either side (3.14, 12:30).
inline bool joinedToDigits(const Text &t, const Word &w) {
  const bool before =
      isJoinedPunctuation(charBefore(t, w.first).code) && isDigit(charBefore(t, w.first, 2));
  return before || (isJoinedPunctuation(charAt(t, w.last).code) && isDigit(charAt(t, w.last + 1)));
}

// A - + or U+2212 right before the word with no word character before it (-5, +3); two
// hyphens or more there are a dash, not a sign (--5).
inline bool hasSign(const Text &t, const Word &w) {
  const long sign = charBefore(t, w.first).code;
  if (sign != '-' && sign != '+' && sign != 0x2212) return false;
  const Char before = charBefore(t, w.first, 2);
  if (sign == '-' && isHyphen(before)) return false;
  return !isWordChar(before);
}

// The spaces between the groups of a long number: space, U+00A0, U+2009 and U+202F.
inline bool isGroupSpace(const Char &c) {
  return c.code == ' ' || c.code == 0xA0 || c.code == 0x2009 || c.code == 0x202F;
}

// Words i and i + 1 as groups of one number: digits, one such space, exactly three digits.
inline bool groupedWithNext(const Text &t, std::size_t i) {
  if (i + 1 >= t.words.size()) return false;
  const Word &a = t.words[i];
  const Word &b = t.words[i + 1];
  return isNumberWord(t, a) && isNumberWord(t, b) && b.last - b.first == 3 &&
         b.first == a.last + 1 && isGroupSpace(t.chars[a.last]);
}

inline bool inGroupedNumber(const Text &t, std::size_t i) {
  return groupedWithNext(t, i) || (i > 0 && groupedWithNext(t, i - 1));
}

// The value of number i when it converts: no leading 0, in range, and neither code, joined,
// signed, grouped nor a list label.
inline std::optional<int> numberValue(const Text &t, std::size_t i) {
  const Word &w = t.words[i];
  if (t.chars[w.first].code == '0') return std::nullopt;
  const long most = t.vinculum ? 3999999 : 3999;
  long value = 0;
  for (std::size_t k = w.first; k < w.last && value <= most; k++) {
    value = value * 10 + (t.chars[k].code - '0');
  }
  if (value < 1 || value > most) return std::nullopt;
  if (isCode(t, w) || joinedToDigits(t, w) || hasSign(t, w) || inGroupedNumber(t, i) ||
      labelMark(t, w)) {
    return std::nullopt;
  }
  return static_cast<int>(value);
}

// ---------------------------------------------------------------------------
// Numerals

inline bool isUnicodeNumeral(const Char &c) { return in(c.code, 0x2160, 0x217F); }
inline bool isBar(const Char &c) { return c.code == 0x305; }
inline bool isNumeralOrBar(const Char &c) { return isUnicodeNumeral(c) || isBar(c); }

// a..z, and the small Unicode numerals U+2170..U+217F.
inline bool isSmall(const Char &c) { return isSmallLetter(c) || in(c.code, 0x2170, 0x217F); }
inline bool isNotSmall(const Char &c) { return !isSmall(c); }

// None of its letters or Unicode numerals small: XII, LⅫ, V̅, Ⅻ.
inline bool inCapitals(const Text &t, const Word &w) {
  return allOf(t, w.first, w.last, isNotSmall);
}

// Only a..z, so no bars and no Unicode numerals: xiv.
inline bool inSmallLetters(const Text &t, const Word &w) {
  return allOf(t, w.first, w.last, isSmallLetter);
}

// A Unicode numeral first, then only Unicode numerals and bars (Ⅻ, ⅹⅰⅴ, Ⅴ̅).
inline bool whollyUnicodeNumerals(const Text &t, const Word &w) {
  return isUnicodeNumeral(t.chars[w.first]) && allOf(t, w.first, w.last, isNumeralOrBar);
}

inline bool hasBars(const Text &t, const Word &w) {
  return !allOf(t, w.first, w.last, [](const Char &c) { return !isBar(c); });
}

// A letter is one symbol (J only when lenient), a Unicode numeral what it stands for, a bar none.
inline std::size_t symbolCount(const Text &t, const Word &w) {
  // I II III IV V VI VII VIII IX X XI XII L C D M, by the low four bits of the code.
  static const std::size_t unicodeSymbols[16] = {1, 2, 3, 2, 1, 2, 3, 4, 2, 1, 2, 3, 1, 1, 1, 1};
  static const std::string_view letters = "IVXLCDMivxlcdm";
  std::size_t count = 0;
  for (std::size_t k = w.first; k < w.last; k++) {
    const long code = t.chars[k].code;
    if (isUnicodeNumeral(t.chars[k])) count += unicodeSymbols[code & 0xF];
    if (code >= 0 && code < 0x80 && letters.find(static_cast<char>(code)) != letters.npos) count++;
    if (t.lenient && (code == 'J' || code == 'j')) count++;
  }
  return count;
}

// The word is one letter of letters, or with eitherCase the small form of one of them (letters
// in capitals).
inline bool isLone(std::string_view word, std::string_view letters, bool eitherCase) {
  if (word.size() != 1) return false;
  const char letter =
      eitherCase && in(word[0], 'a', 'z') ? static_cast<char>(word[0] - 'a' + 'A') : word[0];
  return letters.find(letter) != letters.npos;
}

// The value from_roman reads from the word with the options, when it is 1 or more.
inline std::optional<int> numeralValue(const Text &t, const Word &w) {
  roman::style s = roman::style::upper;
  if (t.vinculum) s = s | roman::style::vinculum;
  if (t.lenient) s = s | roman::style::lenient;
  const std::optional<int> value = roman::from_roman(wordText(t, w), s);
  if (!value || *value < 1) return std::nullopt;
  return value;
}

// The numeral clause: wholly Unicode numerals, or in capitals with bars, or in capitals of
// four symbols or more, or of two or three worth less than 50.
inline bool numeralConverts(const Text &t, const Word &w, int value) {
  if (whollyUnicodeNumerals(t, w)) return true;
  if (!inCapitals(t, w)) return false;
  if (hasBars(t, w)) return true;
  const std::size_t symbols = symbolCount(t, w);
  return symbols >= 4 || (symbols >= 2 && value < 50);
}

// ---------------------------------------------------------------------------
// Headings

// One of the heading words, written Chapter or CHAPTER.
inline bool isHeadingWord(std::string_view word) {
  static const char *const headings[] = {
      "Chapter", "Part",  "Book",    "Volume", "Vol",   "Act", "Scene", "Section", "Article",
      "Canto",   "Psalm", "Episode", "Phase",  "Stage", "War", "Type",  "Class"};
  if (word.empty() || !in(word[0], 'A', 'Z')) return false;
  for (const char *heading : headings) {
    std::string_view h = heading;
    if (word.size() != h.size()) continue;
    bool capitals = word[0] == h[0];
    for (std::size_t k = 1; k < h.size() && capitals; k++) capitals = word[k] == h[k] - 'a' + 'A';
    if (word == h || capitals) return true;
  }
  return false;
}

// Chapter and Psalm, after which a lone L, C, D or M stands for a number too.
inline bool takesAnyLoneSymbol(std::string_view heading) {
  return heading == "Chapter" || heading == "CHAPTER" || heading == "Psalm" || heading == "PSALM";
}

// The heading word right before word i, with perhaps one '.' and then one or more blanks
// or ~ between them.
inline std::optional<std::string_view> headingBefore(const Text &t, std::size_t i) {
  if (i == 0) return std::nullopt;
  const Word &h = t.words[i - 1];
  if (!isHeadingWord(wordText(t, h))) return std::nullopt;
  std::size_t k = h.last;
  if (t.chars[k].code == '.') k++;
  const auto blankOrTilde = [](const Char &c) { return isBlank(c) || c.code == '~'; };
  if (k >= t.words[i].first || !allOf(t, k, t.words[i].first, blankOrTilde)) return std::nullopt;
  return wordText(t, h);
}

// After a heading word: a numeral in capitals or in small letters of two symbols or more, a
// lone I, V or X in either case, and after Chapter and Psalm a lone L, C, D or M too.
inline bool headingConverts(const Text &t, const Word &w, std::string_view heading) {
  if (!inCapitals(t, w) && !inSmallLetters(t, w)) return false;
  const std::string_view word = wordText(t, w);
  return symbolCount(t, w) >= 2 || isLone(word, "IVX", true) ||
         (takesAnyLoneSymbol(heading) && isLone(word, "LCDM", true));
}

// ---------------------------------------------------------------------------
// List labels

enum class Verdict { none, converts, stays };

// What the list-label clause says of a numeral: nothing unless it is a label in capitals;
// it stays before a word in small letters and, when a lone I, V or X, before an initial; with
// ':' and a word after it, it converts only as the numeral clause or a lone I, V or X lets it;
// else it converts when of two symbols or more or a lone I, V or X.
inline Verdict labelVerdict(const Text &t, const Word &w, bool numeralClause) {
  if (!inCapitals(t, w)) return Verdict::none;
  const std::optional<std::size_t> mark = labelMark(t, w);
  if (!mark) return Verdict::none;
  const std::optional<Char> next = nextWordAfter(t, *mark);
  if (next && isSmallLetter(*next)) return Verdict::stays;
  const bool ivx = isLone(wordText(t, w), "IVX", false);
  if (ivx && initialAfter(t, *mark)) return Verdict::stays;
  if (t.chars[*mark].code == ':' && next) {
    return numeralClause || ivx ? Verdict::converts : Verdict::none;
  }
  return symbolCount(t, w) >= 2 || ivx ? Verdict::converts : Verdict::none;
}

// ---------------------------------------------------------------------------
// Citations

// One capital A..Z, then only small letters a..z: Gen, Leviticus, P.
inline bool isCitedWork(const Text &t, const Word &w) {
  return isCapital(t.chars[w.first]) && allOf(t, w.first + 1, w.last, isSmallLetter);
}

// After word i: '.' or ',', exactly one blank, and a word of digits with no . , : or / and a
// digit after it.
inline bool citedNumberAfter(const Text &t, std::size_t i) {
  const Word &w = t.words[i];
  const long mark = charAt(t, w.last).code;
  if ((mark != '.' && mark != ',') || !isBlank(charAt(t, w.last + 1))) return false;
  if (i + 1 >= t.words.size()) return false;
  const Word &n = t.words[i + 1];
  if (n.first != w.last + 2 || !isNumberWord(t, n)) return false;
  return !(isJoinedPunctuation(charAt(t, n.last).code) && isDigit(charAt(t, n.last + 1)));
}

// A numeral in small letters, of two symbols or more or a lone i, v or x, with its cited
// number after it, and before it one blank after a cited work and its '.' or ',' (Gen. vii.
// 4), or one blank right after a cited work when of two symbols or more and marked with '.'
// (Acts xi. 26), or nothing but blanks and list marks (vi. 6. at a line's start).
inline bool citationConverts(const Text &t, std::size_t i) {
  const Word &w = t.words[i];
  if (!inSmallLetters(t, w)) return false;
  const bool two = symbolCount(t, w) >= 2;
  if (!(two || isLone(wordText(t, w), "ivx", false)) || !citedNumberAfter(t, i)) return false;
  if (i > 0 && isBlank(charBefore(t, w.first)) && isCitedWork(t, t.words[i - 1])) {
    const Word &work = t.words[i - 1];
    const long workMark = t.chars[work.last].code;
    if (work.last + 2 == w.first && (workMark == '.' || workMark == ',')) return true;
    if (work.last + 1 == w.first && two && t.chars[w.last].code == '.') return true;
  }
  return onlyListMarksBefore(t, w.first);
}

// ---------------------------------------------------------------------------
// A word on its own

// The value of word i as it converts on its own, heading being the heading word that counts
// for it (the one before it, or before the first side of its range).
inline std::optional<int> valueOnItsOwn(const Text &t, std::size_t i,
                                        std::optional<std::string_view> heading) {
  const Word &w = t.words[i];
  if (isNumberWord(t, w)) return numberValue(t, i);
  const std::optional<int> value = numeralValue(t, w);
  if (!value || isCode(t, w)) return std::nullopt;
  const bool numeralClause = numeralConverts(t, w, *value);
  const Verdict label = labelVerdict(t, w, numeralClause);
  if (label == Verdict::stays) return std::nullopt;
  if (label == Verdict::converts || numeralClause) return value;
  if (heading && headingConverts(t, w, *heading)) return value;
  if (citationConverts(t, i)) return value;
  return std::nullopt;
}

inline Found foundAt(const Text &t, std::size_t i, int value) {
  const std::string_view word = wordText(t, t.words[i]);
  const auto offset = static_cast<std::size_t>(word.data() - t.bytes.data());
  return {offset, word.size(), value, !isNumberWord(t, t.words[i])};
}

// ---------------------------------------------------------------------------
// Ranges and compounds

// One or two hyphens, and nothing else, between word i and word i + 1.
inline bool joinedToNext(const Text &t, std::size_t i) {
  if (i + 1 >= t.words.size()) return false;
  const std::size_t gap = t.words[i + 1].first - t.words[i].last;
  return (gap == 1 || gap == 2) && allOf(t, t.words[i].last, t.words[i + 1].first, isHyphen);
}

// Both sides of words i and i + 1 joined, when they make a range: both convert on their own,
// or the first is a lone I, V or X (no code) and the second a numeral that converts.
inline std::vector<Found> rangeOf(const Text &t, std::size_t i) {
  const std::optional<std::string_view> heading = headingBefore(t, i);
  const std::optional<int> first = valueOnItsOwn(t, i, heading);
  const std::optional<int> second = valueOnItsOwn(t, i + 1, heading);
  if (!second) return {};
  if (first) return {foundAt(t, i, *first), foundAt(t, i + 1, *second)};
  const Word &w = t.words[i];
  const std::string_view word = wordText(t, w);
  if (isLone(word, "IVX", false) && !isCode(t, w) && !isNumberWord(t, t.words[i + 1])) {
    return {foundAt(t, i, *roman::from_roman(word)), foundAt(t, i + 1, *second)};
  }
  return {};
}

// The words of text that convert, in order: a lone word on its own, both sides of a range, and
// nothing of a compound or of a chain of three words or more.
inline std::vector<Found> valuesInText(std::string_view text, bool vinculum, bool lenient) {
  Text t{text, decode(text), {}, vinculum, lenient};
  t.words = cutWords(t.chars);
  std::vector<Found> found;
  for (std::size_t i = 0; i < t.words.size();) {
    std::size_t end = i + 1;
    while (joinedToNext(t, end - 1)) end++;
    if (end - i == 1) {
      if (const std::optional<int> value = valueOnItsOwn(t, i, headingBefore(t, i))) {
        found.push_back(foundAt(t, i, *value));
      }
    } else if (end - i == 2) {
      const std::vector<Found> range = rangeOf(t, i);
      found.insert(found.end(), range.begin(), range.end());
    }
    i = end;
  }
  return found;
}

// The words that convert in a text of records that each end with end, each
// record read as a text of its own by valuesInText; with end '\n' a CR right
// before it is no part of the record.
inline std::vector<Found> valuesInRecords(std::string_view text, bool vinculum, bool lenient,
                                          char end) {
  std::vector<Found> found;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t stop = std::min(text.find(end, start), text.size());
    std::size_t size = stop - start;
    if (end == '\n' && stop != text.size() && size != 0 && text[stop - 1] == '\r') size--;
    for (Found f : valuesInText(text.substr(start, size), vinculum, lenient)) {
      f.offset += start;
      found.push_back(f);
    }
    start = stop + 1;
  }
  return found;
}

// What next (a call of roman::word_reader that reads on, as next does)
// finds in text, given in pieces that end at the cuts (in order) and then
// at its end, with longest as its bound: the words that convert, as
// valuesInText gives them. wellFormed, when given, is set to whether every
// word lay within what its call was given, was not empty, and was too long
// only when longer than longest.
template <typename Next>
std::vector<Found> foundBy(Next next, std::string_view text, roman::style s,
                           std::vector<std::size_t> cuts, std::size_t longest, bool *wellFormed) {
  roman::word_reader reader(s, longest);
  std::vector<Found> found;
  bool ok = true;
  cuts.push_back(text.size());
  const char *base = text.data();
  const char *at = base;
  for (std::size_t k = 0; k < cuts.size(); k++) {
    const bool ends = k + 1 == cuts.size();
    const char *last = base + cuts[k];
    for (;;) {
      const roman::word_result word = next(reader, at, last, ends);
      ok = ok && word.first >= at && word.first <= word.last && word.last <= last;
      at = word.first;
      if (word.more || word.first == last) break;
      const auto size = static_cast<std::size_t>(word.last - word.first);
      ok = ok && size != 0 && (!word.too_long || size > longest);
      const bool digits = *word.first >= '0' && *word.first <= '9';
      if (word.value != 0) {
        found.push_back({static_cast<std::size_t>(word.first - base), size, word.value, !digits});
      }
      at = word.last;
    }
  }
  if (wellFormed != nullptr) *wellFormed = ok;
  return found;
}

// What roman::word_reader::next finds in text read as one text.
inline std::vector<Found> foundByWordReader(std::string_view text, roman::style s,
                                            std::vector<std::size_t> cuts = {},
                                            std::size_t longest = static_cast<std::size_t>(-1),
                                            bool *wellFormed = nullptr) {
  const auto next = [](roman::word_reader &reader, const char *first, const char *last, bool ends) {
    return reader.next(first, last, ends);
  };
  return foundBy(next, text, s, std::move(cuts), longest, wellFormed);
}

// What roman::word_reader::next_in_records finds in text read as records
// that each end with end.
inline std::vector<Found> foundInRecords(std::string_view text, roman::style s, char end,
                                         std::vector<std::size_t> cuts = {},
                                         std::size_t longest = static_cast<std::size_t>(-1),
                                         bool *wellFormed = nullptr) {
  const auto next = [end](roman::word_reader &reader, const char *first, const char *last,
                          bool ends) { return reader.next_in_records(first, last, end, ends); };
  return foundBy(next, text, s, std::move(cuts), longest, wellFormed);
}

}  // namespace wordsref

#endif
