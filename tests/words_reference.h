// A plain reader of the values that stand as words in a text, written step
// by step and slow on purpose: the tests and fuzz targets hold the fast
// reader of roman.hpp to it, read through foundByWordReader at the end.

#ifndef ROMAN_TESTS_WORDS_REFERENCE_H
#define ROMAN_TESTS_WORDS_REFERENCE_H

#include <roman.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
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

// One character of the text: a valid UTF-8 character, or a byte that begins none (code -1).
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
  const Char invalid = {offset, 1, -1};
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

// ASCII letters, digits and _, bytes that begin no character, and every character from
// U+0080 up but the spaces, punctuation, arrows, boxes and symbols left out below.
inline bool isWordChar(const Char &c) {
  if (c.code < 0) return true;
  const bool letter = in(c.code, 'A', 'Z') || in(c.code, 'a', 'z');
  if (c.code < 0x80) return letter || isDigit(c) || c.code == '_';
  return !(in(c.code, 0x80, 0xBF) || c.code == 0xD7 || c.code == 0xF7 ||
           in(c.code, 0x2000, 0x206F) || in(c.code, 0x2190, 0x23FF) || in(c.code, 0x2500, 0x27BF) ||
           in(c.code, 0x3000, 0x303F));
}

inline bool isBlank(const Char &c) {
  return c.code == ' ' || c.code == '\t' || c.code == '\n' || c.code == 0xA0;
}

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

inline bool isJoinedPunctuation(long code) {
  return code == '.' || code == ',' || code == ':' || code == '/';
}

// A digit next to the word through one . , : or / on either side (3.14, 12:30).
inline bool joinedToDigits(const Text &t, const Word &w) {
  const bool before = w.first >= 2 && isJoinedPunctuation(t.chars[w.first - 1].code) &&
                      isDigit(t.chars[w.first - 2]);
  const bool after = w.last + 1 < t.chars.size() && isJoinedPunctuation(t.chars[w.last].code) &&
                     isDigit(t.chars[w.last + 1]);
  return before || after;
}

// A - + or U+2212 right before the word with no word character before it (-5, +3).
inline bool hasSign(const Text &t, const Word &w) {
  if (w.first == 0) return false;
  const long sign = t.chars[w.first - 1].code;
  if (sign != '-' && sign != '+' && sign != 0x2212) return false;
  return w.first == 1 || !isWordChar(t.chars[w.first - 2]);
}

// The value of a number that converts: no leading 0, in range, neither joined nor signed.
inline std::optional<int> numberValue(const Text &t, const Word &w) {
  if (t.chars[w.first].code == '0') return std::nullopt;
  const long most = t.vinculum ? 3999999 : 3999;
  long value = 0;
  for (std::size_t k = w.first; k < w.last && value <= most; k++) {
    value = value * 10 + (t.chars[k].code - '0');
  }
  if (value < 1 || value > most || joinedToDigits(t, w) || hasSign(t, w)) return std::nullopt;
  return static_cast<int>(value);
}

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

// The word before is a heading word, and between them stand an optional . and 1+ blanks.
inline bool afterHeading(const Text &t, std::size_t i) {
  if (i == 0 || !isHeadingWord(wordText(t, t.words[i - 1]))) return false;
  std::size_t k = t.words[i - 1].last;
  if (t.chars[k].code == '.') k++;
  return k < t.words[i].first && allOf(t, k, t.words[i].first, isBlank);
}

// Only blanks before the word, then . ) or : and a blank or the text's end (I. Introduction).
inline bool isListLabel(const Text &t, const Word &w) {
  if (!allOf(t, 0, w.first, isBlank)) return false;
  if (w.last == t.chars.size()) return false;
  const long after = t.chars[w.last].code;
  if (after != '.' && after != ')' && after != ':') return false;
  return w.last + 1 == t.chars.size() || isBlank(t.chars[w.last + 1]);
}

inline bool isUnicodeNumeral(const Char &c) { return in(c.code, 0x2160, 0x217F); }
inline bool isBar(const Char &c) { return c.code == 0x305; }
inline bool isNotBar(const Char &c) { return !isBar(c); }
inline bool isNotLowercase(const Char &c) { return !in(c.code, 'a', 'z'); }
inline bool isNumeralOrBar(const Char &c) { return isUnicodeNumeral(c) || isBar(c); }

// Every character a Unicode numeral or a bar after one (Ⅻ, ⅯⅯ).
inline bool whollyUnicodeNumerals(const Text &t, const Word &w) {
  return isUnicodeNumeral(t.chars[w.first]) && allOf(t, w.first, w.last, isNumeralOrBar);
}

// A letter is one symbol (J only when lenient), a Unicode numeral what it stands for, a bar none.
inline std::size_t symbolCount(const Text &t, const Word &w) {
  // I II III IV V VI VII VIII IX X XI XII L C D M, by the low four bits of the last byte.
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

// The value of a numeral that converts, by its characters, capitals, symbols and value.
inline std::optional<int> numeralValue(const Text &t, const Word &w, bool heading) {
  roman::style s = roman::style::upper;
  if (t.vinculum) s = s | roman::style::vinculum;
  if (t.lenient) s = s | roman::style::lenient;
  const std::string_view word = wordText(t, w);
  const std::optional<int> value = roman::from_roman(word, s);
  if (!value || *value < 1) return std::nullopt;
  if (whollyUnicodeNumerals(t, w)) return value;
  if (!allOf(t, w.first, w.last, isNotLowercase)) return std::nullopt;
  if (!allOf(t, w.first, w.last, isNotBar)) return value;
  const std::size_t symbols = symbolCount(t, w);
  if (symbols >= 4) return value;
  if (symbols >= 2) return *value < 50 || heading ? value : std::nullopt;
  const bool ivx = word == "I" || word == "V" || word == "X";
  return heading && ivx ? value : std::nullopt;
}

// Word i as it converts on its own, heading carrying a heading word from a range's first side.
inline std::optional<Found> convertsOnItsOwn(const Text &t, std::size_t i, bool heading) {
  const Word &w = t.words[i];
  const std::string_view word = wordText(t, w);
  const std::size_t offset = static_cast<std::size_t>(word.data() - t.bytes.data());
  if (isNumberWord(t, w)) {
    const std::optional<int> value = numberValue(t, w);
    if (!value) return std::nullopt;
    return Found{offset, word.size(), *value, false};
  }
  const bool counted = heading || afterHeading(t, i) || isListLabel(t, w);
  const std::optional<int> value = numeralValue(t, w, counted);
  if (!value) return std::nullopt;
  return Found{offset, word.size(), *value, true};
}

// A - U+2010 U+2011 or U+2013 right after word i with word i + 1 right after it.
inline bool joinedToNext(const Text &t, std::size_t i) {
  if (i + 1 >= t.words.size() || t.words[i].last + 1 != t.words[i + 1].first) return false;
  const long join = t.chars[t.words[i].last].code;
  return join == '-' || join == 0x2010 || join == 0x2011 || join == 0x2013;
}

// The words of text that convert, in order: a lone word on its own, both sides of a range, and
// nothing of a chain of three words or more.
inline std::vector<Found> valuesInText(std::string_view text, bool vinculum, bool lenient) {
  Text t{text, decode(text), {}, vinculum, lenient};
  t.words = cutWords(t.chars);
  std::vector<Found> found;
  for (std::size_t i = 0; i < t.words.size();) {
    std::size_t end = i + 1;
    while (joinedToNext(t, end - 1)) end++;
    if (end - i == 1) {
      if (const std::optional<Found> one = convertsOnItsOwn(t, i, false)) found.push_back(*one);
    } else if (end - i == 2) {
      const std::optional<Found> first = convertsOnItsOwn(t, i, false);
      const std::optional<Found> second = convertsOnItsOwn(t, i + 1, afterHeading(t, i));
      if (first && second) found.insert(found.end(), {*first, *second});
    }
    i = end;
  }
  return found;
}

// What roman::word_reader finds in text, given in pieces that end at the
// cuts (in order) and then at its end, with longest as its bound: the words
// that convert, as valuesInText gives them. wellFormed, when given, is set
// to whether every word lay within what its call was given, was not empty,
// and was too long only when longer than longest.
inline std::vector<Found> foundByWordReader(std::string_view text, roman::style s,
                                            std::vector<std::size_t> cuts = {},
                                            std::size_t longest = static_cast<std::size_t>(-1),
                                            bool *wellFormed = nullptr) {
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
      const roman::word_result word = reader.next(at, last, ends);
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

}  // namespace wordsref

#endif
