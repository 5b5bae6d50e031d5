// roman/words.hpp: the machinery behind roman::word_reader, included by
// roman.hpp; a program includes roman.hpp and calls only what that declares.
// Nothing here is part of the interface: names, tables and layouts may
// change at any time.
#ifndef ROMAN_WORDS_HPP
#define ROMAN_WORDS_HPP

#include "detail.hpp"

#include <cstddef>
#include <string_view>
#include <system_error>

namespace roman::detail {

// Reading the values that stand as words in running text. A text is cut
// into words and the characters between them; each character is known by
// what it can do for the word beside it, one bit each.
inline constexpr unsigned char_word = 1U << 0;          // a letter, a digit, _, most of Unicode
inline constexpr unsigned char_digit = 1U << 1;         // 0..9
inline constexpr unsigned char_blank = 1U << 2;         // space, tab, newline, U+00A0
inline constexpr unsigned char_join = 1U << 3;          // - U+2010 U+2011 U+2013 between words
inline constexpr unsigned char_sign = 1U << 4;          // - + U+2212 before a number
inline constexpr unsigned char_joins_digits = 1U << 5;  // . , : / between two digits
inline constexpr unsigned char_ends_label = 1U << 6;    // . ) : after a list label
inline constexpr unsigned char_dot = 1U << 7;           // . after a heading word
inline constexpr unsigned char_end = 1U << 8;           // past the text's last character

// The ASCII characters' bits; every other byte is worked out by read_char.
struct ascii_table {
  unsigned bits[128];
};
struct ascii_char {
  char c;
  unsigned bits;
};
inline constexpr ascii_char ascii_punctuation[] = {
  // character bits
    {' ',  char_blank                                    },
    {'\t', char_blank                                    },
    {'\n', char_blank                                    },
    {'-',  char_join | char_sign                         },
    {'+',  char_sign                                     },
    {',',  char_joins_digits                             },
    {'/',  char_joins_digits                             },
    {':',  char_joins_digits | char_ends_label           },
    {')',  char_ends_label                               },
    {'.',  char_joins_digits | char_ends_label | char_dot},
};
constexpr ascii_table make_ascii_table() noexcept {
  ascii_table table{};
  for (int c = 0; c < 128; c++) {
    const bool letter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    const bool digit = c >= '0' && c <= '9';
    if (letter || digit || c == '_') table.bits[c] |= char_word;
    if (digit) table.bits[c] |= char_digit;
  }
  for (const ascii_char &c : ascii_punctuation)
    table.bits[static_cast<unsigned char>(c.c)] = c.bits;
  return table;
}
inline constexpr ascii_table ascii_chars = make_ascii_table();

// The code points from U+0080 up that are spaces and punctuation, and so no
// part of a word.
struct code_range {
  char32_t first, last;
};
inline constexpr code_range punctuation[] = {
    {0x0080, 0x00BF},
    {0x00D7, 0x00D7},
    {0x00F7, 0x00F7},
    {0x2000, 0x206F},
    {0x2190, 0x23FF},
    {0x2500, 0x27BF},
    {0x3000, 0x303F},
};

constexpr unsigned code_point_bits(char32_t c) noexcept {
  if (c == 0xA0) return char_blank;
  if (c == 0x2010 || c == 0x2011 || c == 0x2013) return char_join;
  if (c == 0x2212) return char_sign;
  for (const code_range &r : punctuation) {
    if (c >= r.first && c <= r.last) return 0;
  }
  return char_word;
}

// One character of running text: its bits and bytes, or cut when the text
// given ends inside it and more of the text is to come.
struct text_char {
  unsigned bits;
  int size;
  bool cut;
};

// Reads the character at p, before last. A byte that begins no valid UTF-8
// character (a Latin-1 letter, a stray continuation byte) is one character
// of a word; at the text's end (ends) so is the first byte of a cut one.
constexpr text_char read_char(const char *p, const char *last, bool ends) noexcept {
  if (p == last) return {char_end, 0, !ends};
  const auto lead = static_cast<unsigned char>(*p);
  if (lead < 0x80) return {ascii_chars.bits[lead], 1, false};
  const text_char stray = {char_word, 1, false};
  int size = lead >= 0xC2 && lead <= 0xDF   ? 2
             : lead >= 0xE0 && lead <= 0xEF ? 3
             : lead >= 0xF0 && lead <= 0xF4 ? 4
                                            : 0;
  if (size == 0) return stray;
  // The second byte's range excludes overlong forms, surrogates and code
  // points past U+10FFFF.
  unsigned low = 0x80, high = 0xBF;
  if (lead == 0xE0) low = 0xA0;
  if (lead == 0xED) high = 0x9F;
  if (lead == 0xF0) low = 0x90;
  if (lead == 0xF4) high = 0x8F;
  char32_t c = lead & (0x7F >> size);
  for (int k = 1; k < size; k++) {
    if (p + k == last) return ends ? stray : text_char{0, 0, true};
    const auto next = static_cast<unsigned char>(p[k]);
    if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) return stray;
    c = c << 6 | (next & 0x3F);
  }
  return {code_point_bits(c), size, false};
}

// The words that make what follows them a heading (Chapter IV), in small
// letters; a heading word is written capitalised or all in capitals.
inline constexpr std::string_view heading_words[] = {
    "chapter", "part",  "book",    "volume", "vol",   "act", "scene", "section", "article",
    "canto",   "psalm", "episode", "phase",  "stage", "war", "type",  "class",
};

constexpr bool is_heading_word(const char *first, const char *last) noexcept {
  const auto size = static_cast<std::size_t>(last - first);
  if (size < 3 || size > 7 || first[0] < 'A' || first[0] > 'Z') return false;
  for (std::string_view word : heading_words) {
    if (word.size() != size || word[0] != (first[0] | 0x20)) continue;
    bool small = true, capitals = true;
    for (std::size_t k = 1; k < size; k++) {
      small = small && first[k] == word[k];
      capitals = capitals && first[k] == (word[k] & ~0x20);
    }
    if (small || capitals) return true;
  }
  return false;
}

// The value of the numeral [first, last) when from_chars with these styles
// reads all of it, else 0 (ZERO too).
constexpr int numeral_value(const char *first, const char *last, bool vinculum,
                            bool lenient) noexcept {
  int value = 0;
  const std::from_chars_result read = read_numeral(first, last, value, vinculum, lenient);
  return read.ec == std::errc{} && read.ptr == last ? value : 0;
}

// What a numeral's characters are: how many symbols they stand for (U+216B
// is three), and whether they hold a small letter, a bar, or only Unicode
// numerals.
struct numeral_spelling {
  int symbols = 0;
  bool small = false;
  bool barred = false;
  bool unicode_only = true;
};
constexpr numeral_spelling spelling_of(const char *first, const char *last) noexcept {
  numeral_spelling s;
  for (const char *p = first; p != last;) {
    const character c = read_character(p, last, true);
    s.symbols += static_cast<int>(c.symbols.size());
    s.small = s.small || (*p >= 'a' && *p <= 'z');
    s.barred = s.barred || c.bars != 0;
    s.unicode_only = s.unicode_only && *p == '\xE2';
    p += c.size;
  }
  return s;
}

// What stands around a word: the two characters before it (0 for none) and
// the two after it (char_end past the text's end), whether only blanks come
// before it, and whether a heading word does.
struct word_context {
  unsigned before, before2;
  unsigned after, after2;
  bool first_in_text;
  bool after_heading;
};

// The value of the word [first, last) by itself, in its context, or 0.
constexpr int word_value(const char *first, const char *last, const word_context &at, bool vinculum,
                         bool lenient) noexcept {
  if (*first >= '0' && *first <= '9') {
    // A number: digits, not a code (007), not joined to digits (3.14), no sign (-5).
    int value = 0;
    for (const char *p = first; p != last; p++) {
      if (*p < '0' || *p > '9') return 0;
      if (value <= most_value(true)) value = value * 10 + (*p - '0');
    }
    if (*first == '0' || value > most_value(vinculum)) return 0;
    if ((at.before & char_joins_digits) != 0 && (at.before2 & char_digit) != 0) return 0;
    if ((at.after & char_joins_digits) != 0 && (at.after2 & char_digit) != 0) return 0;
    if ((at.before & char_sign) != 0 && (at.before2 & char_word) == 0) return 0;
    return value;
  }
  const int value = numeral_value(first, last, vinculum, lenient);
  if (value == 0) return 0;
  const numeral_spelling s = spelling_of(first, last);
  // No word of any language: Unicode numerals, and numerals in capitals with bars.
  if (s.unicode_only) return value;
  if (s.small) return 0;
  if (s.barred) return value;
  const bool label = at.first_in_text && (at.after & char_ends_label) != 0 &&
                     (at.after2 & (char_blank | char_end)) != 0;
  const bool titled = at.after_heading || label;
  if (s.symbols >= 4) return value;
  if (s.symbols >= 2) return titled || value < 50 ? value : 0;
  return titled && (*first == 'I' || *first == 'V' || *first == 'X') ? value : 0;
}

// Where a heading word stands in what the reader has passed: none, right
// behind it, behind it and its '.', behind those and a blank or more.
enum heading_state { no_heading, heading_word, heading_dot, heading_blank };

// What the reader knows of the text behind the point it has reached.
struct word_state {
  bool vinculum = false;
  bool lenient = false;
  std::size_t longest = 0;    // a word longer than this is no value, and may come in pieces
  unsigned before = 0;        // the last character's bits; 0 at the text's start
  unsigned before2 = 0;       // and the one before it
  bool first_in_text = true;  // only blanks so far
  heading_state heading = no_heading;
  bool in_long_word = false;  // in a word too long to be a value, passed in pieces
  int second_side = 0;        // the value of a range's second side, the next word

  // The state at the start of a text, with the options of s.
  static constexpr word_state fresh(const word_state &s) noexcept {
    word_state t;
    t.vinculum = s.vinculum;
    t.lenient = s.lenient;
    t.longest = s.longest;
    return t;
  }
};

// Where a word that starts at first ends: at its last character, or at
// last, cut, when more of the text is to come.
struct word_end {
  const char *end;
  bool cut;
};
constexpr word_end find_word_end(const char *first, const char *last, bool ends) noexcept {
  const char *p = first;
  while (p != last) {
    const auto b = static_cast<unsigned char>(*p);
    if (b < 0x80) {
      if ((ascii_chars.bits[b] & char_word) == 0) return {p, false};
      p++;
      continue;
    }
    const text_char c = read_char(p, last, ends);
    if (c.cut) return {p, true};
    if ((c.bits & char_word) == 0) return {p, false};
    p += c.size;
  }
  return {p, !ends};
}

// Moves the state past one character between words.
constexpr void pass_char(word_state &s, unsigned bits) noexcept {
  s.before2 = s.before;
  s.before = bits;
  s.first_in_text = s.first_in_text && (bits & char_blank) != 0;
  if ((bits & char_blank) != 0) {
    s.heading = s.heading == no_heading ? no_heading : heading_blank;
  } else {
    s.heading = (bits & char_dot) != 0 && s.heading == heading_word ? heading_dot : no_heading;
  }
}

// char_digit when the byte before last is a digit, else 0.
constexpr unsigned ends_in_digit(const char *last) noexcept {
  return last[-1] >= '0' && last[-1] <= '9' ? char_digit : 0;
}

// Moves the state past a word that ends at last; heading when it is a
// heading word.
constexpr void pass_word(word_state &s, const char *last, bool heading) noexcept {
  s.before2 = char_word;
  s.before = char_word | ends_in_digit(last);
  s.first_in_text = false;
  s.heading = heading ? heading_word : no_heading;
}

// The two characters after a word; cut when the text given ends in either.
struct chars_after {
  text_char first, second;
  bool cut;
  // A hyphen that joins the word to the next (XII-tone).
  constexpr bool join() const noexcept {
    return (first.bits & char_join) != 0 && (second.bits & char_word) != 0;
  }
};
constexpr chars_after read_chars_after(const char *end, const char *last, bool ends) noexcept {
  const text_char first = read_char(end, last, ends);
  const text_char second = first.cut ? first : read_char(end + first.size, last, ends);
  return {first, second, first.cut || second.cut};
}

// What next_word found; see roman::word_result.
struct word_found {
  const char *first;
  const char *last;
  int value;
  bool more;
  bool too_long;
};

// The value of a word that starts a chain of joined words (XIV-XVI,
// XII-tone), given its own value: a range of two words converts both, any
// other chain none. The second side's value is kept for the next word.
// Sets more when what follows cannot be told yet.
constexpr int chain_value(word_state &s, int value, const char *join, const text_char &joiner,
                          const char *last, bool ends, bool after_heading, bool &more) noexcept {
  const char *second = join + joiner.size;
  const word_end e = find_word_end(second, last, ends);
  if (static_cast<std::size_t>(e.end - second) > s.longest) return 0;
  const chars_after after = e.cut ? chars_after{{}, {}, true} : read_chars_after(e.end, last, ends);
  more = after.cut;
  // Three words or more are a compound (2024-01-15).
  if (after.cut || after.join()) return 0;
  const unsigned first_end = char_word | ends_in_digit(join);
  const word_context at = {joiner.bits,       first_end, after.first.bits,
                           after.second.bits, false,     after_heading};
  s.second_side = word_value(second, e.end, at, s.vinculum, s.lenient);
  return s.second_side != 0 ? value : 0;
}

// Finds the next word of the text from first on, the bytes before it being
// no part of a word; see roman::word_reader::next.
constexpr word_found next_word(word_state &s, const char *first, const char *last,
                               bool ends) noexcept {
  const char *p = first;
  if (s.in_long_word) {
    const word_end e = find_word_end(p, last, ends);
    if (e.end == p && e.cut) return {p, p, 0, true, false};
    s.in_long_word = e.cut;
    // Unless it ended where the last piece did.
    if (e.end != p) {
      pass_word(s, e.end, false);
      return {p, e.end, 0, false, false};
    }
  }
  for (;;) {
    if (p == last) return {p, p, 0, !ends, false};
    const text_char c = read_char(p, last, ends);
    if (c.cut) return {p, p, 0, true, false};
    if ((c.bits & char_word) != 0) break;
    pass_char(s, c.bits);
    p += c.size;
  }
  const word_end e = find_word_end(p, last, ends);
  const auto size = static_cast<std::size_t>(e.end - p);
  if (size > s.longest) {
    s.second_side = 0;
    s.in_long_word = e.cut;
    pass_word(s, e.end, false);
    return {p, e.end, 0, false, true};
  }
  if (e.cut) return {p, p, 0, true, false};
  int value = s.second_side;
  s.second_side = 0;
  const auto lead = static_cast<unsigned char>(*p);
  const bool may_be_value =
      (lead >= '0' && lead <= '9') || (kind_of(*p) < bar && lead < 'a') || lead == 0xE2;
  // A word joined to the one before it is a range's second side, or part of a compound.
  const bool joined = (s.before & char_join) != 0 && (s.before2 & char_word) != 0;
  if (value == 0 && may_be_value && !joined) {
    const chars_after after = read_chars_after(e.end, last, ends);
    if (after.cut) return {p, p, 0, true, false};
    const bool after_heading = s.heading == heading_blank;
    const word_context at = {s.before,          s.before2,       after.first.bits,
                             after.second.bits, s.first_in_text, after_heading};
    value = word_value(p, e.end, at, s.vinculum, s.lenient);
    if (value != 0 && after.join()) {
      bool more = false;
      value = chain_value(s, value, e.end, after.first, last, ends, after_heading, more);
      if (more) return {p, p, 0, true, false};
    }
  }
  pass_word(s, e.end, is_heading_word(p, e.end));
  return {p, e.end, value, false, false};
}

}  // namespace roman::detail

#endif  // ROMAN_WORDS_HPP
