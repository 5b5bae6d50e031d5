// roman/words.hpp: the machinery behind roman::word_reader, included by
// roman.hpp; a program includes roman.hpp and calls only what that declares.
// Nothing here is part of the interface: names, tables and layouts may
// change at any time.
//
// The reader walks a text once. Between words it keeps, in word_state, what
// the clauses of the rule read behind a word (the characters before it, a
// heading word, a list's marks, a citation's book); at a word that could be
// a value it reads what stands after it (read_after, read_label_after,
// read_citation_after), and word_value then applies the clauses to both.
#ifndef ROMAN_WORDS_HPP
#define ROMAN_WORDS_HPP

#include "detail.hpp"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>
#include <system_error>

// Where SSE2 is sure to be, as on every x86-64, the reader's scan of
// running text takes sixteen bytes at a step.
#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#define ROMAN_WORDS_SSE2 1
#endif
#if defined(_MSC_VER) && (defined(_M_X64) || defined(_M_ARM64))
#include <intrin.h>
#endif

namespace roman::detail {

// Each character is known by what it can do for the word beside it, one bit
// each.
inline constexpr unsigned char_word = 1U << 0;       // a letter, a digit, _, most of Unicode
inline constexpr unsigned char_digit = 1U << 1;      // 0..9
inline constexpr unsigned char_capital = 1U << 2;    // A..Z
inline constexpr unsigned char_small = 1U << 3;      // a..z
inline constexpr unsigned char_blank = 1U << 4;      // space, tab, newline, U+00A0
inline constexpr unsigned char_join = 1U << 5;       // - U+2010 U+2011 U+2013 between words
inline constexpr unsigned char_sign = 1U << 6;       // - + U+2212 before a number
inline constexpr unsigned char_digits = 1U << 7;     // . , : / between two digits
inline constexpr unsigned char_label = 1U << 8;      // . ) : after a list label
inline constexpr unsigned char_dot = 1U << 9;        // . after a heading word, initial, citation
inline constexpr unsigned char_comma = 1U << 10;     // , in a citation
inline constexpr unsigned char_code = 1U << 11;      // \ = # $ % & @ ` and currency signs
inline constexpr unsigned char_code_run = 1U << 12;  // ( [ { . : / * ^ | from code to a word
inline constexpr unsigned char_money = 1U << 13;     // % $ and currency signs after a blank
inline constexpr unsigned char_list = 1U << 14;      // - * + U+2022 # > before a list label
inline constexpr unsigned char_runs = 1U << 15;      // # > as list marks may run
inline constexpr unsigned char_group = 1U << 16;     // space U+00A0 U+2009 U+202F in 1 000
inline constexpr unsigned char_tie = 1U << 17;       // ~ after a heading word
inline constexpr unsigned char_equals = 1U << 18;    // = before an attribute's quote
inline constexpr unsigned char_quote = 1U << 19;     // " ' after =
inline constexpr unsigned char_open = 1U << 20;      // ( before a label
inline constexpr unsigned char_close = 1U << 21;     // ) after a label
inline constexpr unsigned char_end = 1U << 22;       // past the text's last character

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
    {' ',  char_blank | char_group                            },
    {'\t', char_blank                                         },
    {'\n', char_blank                                         },
    {'-',  char_join | char_sign | char_list                  },
    {'+',  char_sign | char_list                              },
    {'*',  char_list | char_code_run                          },
    {'#',  char_list | char_runs | char_code                  },
    {'>',  char_list | char_runs                              },
    {'.',  char_digits | char_label | char_dot | char_code_run},
    {',',  char_digits | char_comma                           },
    {':',  char_digits | char_label | char_code_run           },
    {'/',  char_digits | char_code_run                        },
    {'(',  char_code_run | char_open                          },
    {')',  char_label | char_close                            },
    {'[',  char_code_run                                      },
    {'{',  char_code_run                                      },
    {'^',  char_code_run                                      },
    {'|',  char_code_run                                      },
    {'\\', char_code                                          },
    {'=',  char_code | char_equals                            },
    {'$',  char_code | char_money                             },
    {'%',  char_code | char_money                             },
    {'&',  char_code                                          },
    {'@',  char_code                                          },
    {'`',  char_code                                          },
    {'~',  char_tie                                           },
    {'"',  char_quote                                         },
    {'\'', char_quote                                         },
};
constexpr ascii_table make_ascii_table() noexcept {
  ascii_table table{};
  for (int c = 0; c < 128; c++) {
    if (c >= 'A' && c <= 'Z') table.bits[c] = char_word | char_capital;
    if (c >= 'a' && c <= 'z') table.bits[c] = char_word | char_small;
    if (c >= '0' && c <= '9') table.bits[c] = char_word | char_digit;
    if (c == '_') table.bits[c] = char_word;
  }
  for (const ascii_char &c : ascii_punctuation)
    table.bits[static_cast<unsigned char>(c.c)] = c.bits;
  return table;
}
inline constexpr ascii_table ascii_chars = make_ascii_table();

// The code points from U+0080 up that are spaces, punctuation or currency
// signs, and so no part of a word, with the bits of those that have any.
struct code_range {
  char32_t first, last;
  unsigned bits;
};
inline constexpr code_range punctuation[] = {
    {0x00A0, 0x00A0, char_blank | char_group},
    {0x00A2, 0x00A5, char_code | char_money },
    {0x2009, 0x2009, char_group             },
    {0x2010, 0x2011, char_join              },
    {0x2013, 0x2013, char_join              },
    {0x2022, 0x2022, char_list              },
    {0x202F, 0x202F, char_group             },
    {0x20A0, 0x20CF, char_code | char_money },
    {0x2212, 0x2212, char_sign              },
    {0x0080, 0x00BF, 0                      },
    {0x00D7, 0x00D7, 0                      },
    {0x00F7, 0x00F7, 0                      },
    {0x2000, 0x206F, 0                      },
    {0x2190, 0x23FF, 0                      },
    {0x2500, 0x27BF, 0                      },
    {0x3000, 0x303F, 0                      },
};

// The first range that holds c decides; a code point in none is a word's.
constexpr unsigned code_point_bits(char32_t c) noexcept {
  for (const code_range &r : punctuation) {
    if (c >= r.first && c <= r.last) return r.bits;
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

// Reads ahead of a word: each character read that the text given cuts
// marks the look cut, and what was decided from it is then not kept.
struct look {
  const char *last;
  bool ends;
  bool cut = false;

  constexpr text_char at(const char *p) noexcept {
    const text_char c = read_char(p, last, ends);
    cut = cut || c.cut;
    return c;
  }
  // The end of the word at p, or nullptr when it is longer than longest.
  constexpr const char *word(const char *p, std::size_t longest) noexcept {
    const word_end e = find_word_end(p, last, ends);
    if (static_cast<std::size_t>(e.end - p) > longest) return nullptr;
    cut = cut || e.cut;
    return e.end;
  }
};

// The words that make what follows them a heading (Chapter IV), in small
// letters; a heading word is written capitalised or all in capitals. After
// Chapter and Psalm a lone L, C, D or M is a heading's numeral too.
struct heading_word {
  std::string_view word;
  bool any_letter;
};
inline constexpr heading_word heading_words[] = {
    {"act",     false},
    {"article", false},
    {"book",    false},
    {"canto",   false},
    {"chapter", true },
    {"class",   false},
    {"episode", false},
    {"part",    false},
    {"phase",   false},
    {"psalm",   true },
    {"scene",   false},
    {"section", false},
    {"stage",   false},
    {"type",    false},
    {"vol",     false},
    {"volume",  false},
    {"war",     false},
};

// Where the heading words of each first letter begin in heading_words, in
// the order of their letters; a capitalised word is held to those of its
// own letter only, which takes 8% off the instructions of roman-convert -w
// on bench/prose.sh's text (callgrind, 5 MB of it) against holding it to
// all.
struct heading_letters {
  unsigned char begin[27];
};
constexpr heading_letters make_heading_letters() noexcept {
  heading_letters letters{};
  unsigned char k = 0;
  for (int letter = 0; letter <= 26; letter++) {
    while (k < std::size(heading_words) && heading_words[k].word[0] - 'a' < letter) k++;
    letters.begin[letter] = k;
  }
  return letters;
}
inline constexpr heading_letters heading_starts = make_heading_letters();
constexpr bool in_letter_order() noexcept {
  for (std::size_t k = 1; k < std::size(heading_words); k++) {
    if (heading_words[k - 1].word[0] > heading_words[k].word[0]) return false;
  }
  return true;
}
static_assert(in_letter_order(), "heading_words stand in the order of their first letters");

// Where a heading word stands in what the reader has passed: none, right
// behind it, behind it and its '.', behind those and a blank or ~ or more.
enum heading_state { no_heading, heading_word_read, heading_dot, heading_gap };

// Which heading word [first, last) is: none, a heading word, or one after
// which a lone L, C, D or M is a numeral too.
enum heading_kind { not_heading, heading, heading_any_letter };
constexpr heading_kind heading_of(const char *first, const char *last) noexcept {
  const auto size = static_cast<std::size_t>(last - first);
  if (size < 3 || size > 7 || first[0] < 'A' || first[0] > 'Z') return not_heading;
  const int letter = first[0] - 'A';
  for (int k = heading_starts.begin[letter]; k != heading_starts.begin[letter + 1]; k++) {
    const heading_word &h = heading_words[k];
    if (h.word.size() != size) continue;
    bool small = true, capitals = true;
    for (std::size_t j = 1; j < size; j++) {
      small = small && first[j] == h.word[j];
      capitals = capitals && first[j] == (h.word[j] & ~0x20);
    }
    if (small || capitals) return h.any_letter ? heading_any_letter : heading;
  }
  return not_heading;
}

// Whether [first, last) is a capital A..Z and then only small letters a..z,
// as a book is named before a citation (Gen, Ps, L).
constexpr bool is_capitalised(const char *first, const char *last) noexcept {
  if (first[0] < 'A' || first[0] > 'Z') return false;
  for (const char *p = first + 1; p != last; p++) {
    if (*p < 'a' || *p > 'z') return false;
  }
  return true;
}

constexpr bool all_digits(const char *first, const char *last) noexcept {
  for (const char *p = first; p != last; p++) {
    if (*p < '0' || *p > '9') return false;
  }
  return true;
}

// What stands before the point the reader has reached, in a text's start
// that may lead to a list label: only blanks and list marks each followed
// by blanks; right after a list mark; right after a '(' that follows those;
// or anything else.
enum lead_state { lead_blank, lead_mark, lead_open, lead_none };

// Behind a word that may be a citation's book (Gen, Leviticus): right after
// it, after its . or ,, after a blank, after the mark and a blank.
enum cite_state { no_cite, cite_book, cite_book_mark, cite_book_blank, cite_mark_blank };

// Behind a number: right after it, after it and one space of a grouped number.
enum group_state { no_group, group_number, group_space };

// What the reader knows of the text behind the point it has reached.
struct word_state {
  bool vinculum = false;
  bool lenient = false;
  std::size_t longest = 0;        // a word longer than this is no value, and may come in pieces
  unsigned before = 0;            // the last character's bits; 0 at the text's start
  unsigned before2 = 0;           // and the one before it
  int joins = 0;                  // join characters right before, up to 3
  bool joins_after_word = false;  // with a word character before them
  bool code_run = false;  // ( [ { . : / * ^ | right before, with a word character before them
  lead_state lead = lead_blank;
  heading_state heading = no_heading;
  bool heading_any_letter = false;  // the heading word is Chapter or Psalm
  cite_state cite = no_cite;
  group_state group = no_group;
  bool in_long_word = false;  // in a word too long to be a value, passed in pieces
  int second_side = 0;        // the value of a range's second side, the next word

  // Back to the state at the start of a text, with the same options: set
  // in place, as a copy of a state just built stalls on reading back what
  // was stored a field at a time: 4% of roman-convert -w's time on
  // bench/prose.sh's text, a text a line (0.250 against 0.240 s).
  constexpr void begin_text() noexcept {
    const bool v = vinculum, l = lenient;
    const std::size_t n = longest;
    *this = word_state{};
    vinculum = v;
    lenient = l;
    longest = n;
  }
};

constexpr lead_state lead_after(const word_state &s, unsigned bits) noexcept {
  const bool blank = (bits & char_blank) != 0;
  switch (s.lead) {
    case lead_blank:
      if (blank) return lead_blank;
      if ((bits & char_list) != 0) return lead_mark;
      return (bits & char_open) != 0 ? lead_open : lead_none;
    case lead_mark:
      if (blank) return lead_blank;
      // Only # and > run; the mark just passed is the character before.
      return (bits & char_runs) != 0 && bits == s.before ? lead_mark : lead_none;
    default:
      return lead_none;
  }
}

constexpr cite_state cite_after(cite_state cite, unsigned bits) noexcept {
  const bool blank = (bits & char_blank) != 0;
  if (cite == cite_book && (bits & (char_dot | char_comma)) != 0) return cite_book_mark;
  if (cite == cite_book && blank) return cite_book_blank;
  if (cite == cite_book_mark && blank) return cite_mark_blank;
  return no_cite;
}

// Moves the state past one character between words.
constexpr void pass_char(word_state &s, unsigned bits) noexcept {
  const bool after_word = (s.before & char_word) != 0;
  s.code_run = (bits & char_code_run) != 0 && (s.code_run || after_word);
  if ((bits & char_join) != 0) {
    if (s.joins == 0) s.joins_after_word = after_word;
    s.joins += s.joins < 3 ? 1 : 0;
  } else {
    s.joins = 0;
  }
  s.lead = lead_after(s, bits);
  if ((bits & (char_blank | char_tie)) != 0) {
    s.heading = s.heading == no_heading ? no_heading : heading_gap;
  } else {
    s.heading = (bits & char_dot) != 0 && s.heading == heading_word_read ? heading_dot : no_heading;
  }
  s.cite = cite_after(s.cite, bits);
  s.group = s.group == group_number && (bits & char_group) != 0 ? group_space : no_group;
  s.before2 = s.before;
  s.before = bits;
}

// Moves the state past a word that ends at last and is no heading word,
// book or number, as one that starts with a small letter or _.
constexpr void pass_small_word(word_state &s, const char *last) noexcept {
  s.before = char_word | (last[-1] >= '0' && last[-1] <= '9' ? char_digit : 0);
  s.before2 = char_word;
  s.joins = 0;
  s.code_run = false;
  s.lead = lead_none;
  s.heading = no_heading;
  s.cite = no_cite;
  s.group = no_group;
}

// Moves the state past a word [first, last); counted when it is no longer
// than longest, and so may be a heading word, a citation's book or a number.
constexpr void pass_word(word_state &s, const char *first, const char *last,
                         bool counted) noexcept {
  pass_small_word(s, last);
  if (!counted) return;
  const heading_kind h = heading_of(first, last);
  s.heading = h != not_heading ? heading_word_read : no_heading;
  s.heading_any_letter = h == heading_any_letter;
  s.cite = is_capitalised(first, last) ? cite_book : no_cite;
  s.group = all_digits(first, last) ? group_number : no_group;
}

// A word's own kind and worth: a number's digits, or the numeral from_chars
// reads, with what its characters are.
struct word_kind {
  int value = 0;  // 0 when it is neither, or 0, or out of range
  bool number = false;
  int symbols = 0;       // U+216B is three
  bool capitals = true;  // no small letter a..z, no small Unicode numeral
  bool small = true;     // ASCII small letters a..z only
  bool barred = false;
  bool unicode_only = true;  // Unicode numerals only, with their bars
};

constexpr word_kind kind_of_word(const char *first, const char *last, bool vinculum,
                                 bool lenient) noexcept {
  word_kind w;
  if (*first >= '0' && *first <= '9') {
    // A number: digits, not a code (007).
    int value = 0;
    for (const char *p = first; p != last; p++) {
      if (*p < '0' || *p > '9') return w;
      if (value <= most_value(true)) value = value * 10 + (*p - '0');
    }
    w.number = true;
    if (*first != '0' && value <= most_value(vinculum)) w.value = value;
    return w;
  }
  int value = 0;
  const std::from_chars_result read = read_numeral(first, last, value, vinculum, lenient);
  if (read.ec != std::errc{} || read.ptr != last || value == 0) return w;
  w.value = value;
  for (const char *p = first; p != last;) {
    const character c = read_character(p, last, true);
    const bool unicode = *p == '\xE2';
    // U+2170..U+217F, the small Unicode numerals, end in B0..BF.
    const bool small = unicode ? static_cast<unsigned char>(p[2]) >= 0xB0 : *p >= 'a';
    w.symbols += static_cast<int>(c.symbols.size());
    w.capitals = w.capitals && !small;
    w.small = w.small && small && !unicode && c.bars == 0;
    w.barred = w.barred || c.bars != 0;
    w.unicode_only = w.unicode_only && unicode;
    p += c.size;
  }
  return w;
}

// What stands after a word: the two characters there, and what they and the
// few after them make of it.
struct word_after {
  text_char first, second;
  const char *second_at;  // where the second character starts
  bool code;              // code follows: \ = # $ % & @ ` or money, or a run to a word character
  bool grouped;           // one space of a grouped number and exactly three digits (1 000)
  const char *joined;     // the word that one or two join characters join it to, or nullptr

  // . , : / and then a digit (3.14).
  constexpr bool joins_digits() const noexcept {
    return (first.bits & char_digits) != 0 && (second.bits & char_digit) != 0;
  }
};

// A run of up to this many ( [ { . : / * ^ | after a word, and then a word
// character, make it code (3.x, (XII.md)).
inline constexpr int code_run_after = 8;

constexpr word_after read_after(look &ahead, const char *end, bool number) noexcept {
  word_after a{};
  a.first = ahead.at(end);
  a.second_at = end + a.first.size;
  a.second = a.first.size == 0 ? a.first : ahead.at(a.second_at);
  const unsigned first = a.first.bits, second = a.second.bits;
  a.code = (first & char_code) != 0 || ((first & char_blank) != 0 && (second & char_money) != 0);
  if ((first & char_code_run) != 0) {
    const char *p = end;
    int run = 0;
    while (run <= code_run_after && (ahead.at(p).bits & char_code_run) != 0) p++, run++;
    a.code = a.code || (run <= code_run_after && (ahead.at(p).bits & char_word) != 0);
  }
  if (number && (first & char_group) != 0) {
    const char *p = a.second_at;
    int digits = 0;
    while (digits < 4 && (ahead.at(p).bits & char_digit) != 0) p++, digits++;
    a.grouped = digits == 3 && (ahead.at(p).bits & char_word) == 0;
  }
  if ((first & char_join) != 0) {
    const text_char third = a.second.size == 0 ? a.second : ahead.at(a.second_at + a.second.size);
    if ((second & char_word) != 0) a.joined = a.second_at;
    if ((second & char_join) != 0 && (third.bits & char_word) != 0) {
      a.joined = a.second_at + a.second.size;
    }
  }
  return a;
}

// What comes after a list label's mark: whether a word does (its first
// character within the 16 bytes after the mark), whether it starts with a
// small letter, and whether an initial does (a blank, a capital and '.').
struct label_after {
  bool word;
  bool small;
  bool initial;
};
inline constexpr int label_look = 16;

constexpr label_after read_label_after(look &ahead, const word_after &a) noexcept {
  label_after l{};
  const char *p = a.second_at;
  for (const char *q = p; q - p < label_look;) {
    const text_char c = ahead.at(q);
    if (c.size == 0) break;
    if ((c.bits & char_word) != 0) {
      l.word = true;
      l.small = (c.bits & char_small) != 0;
      break;
    }
    q += c.size;
  }
  if ((a.second.bits & char_blank) != 0) {
    const char *capital = p + a.second.size;
    const text_char c = ahead.at(capital);
    l.initial = (c.bits & char_capital) != 0 && (ahead.at(capital + 1).bits & char_dot) != 0;
  }
  return l;
}

// Whether a citation's number follows its numeral: . or , then one blank and
// digits, not joined to digits (Gen. vii. 4).
constexpr bool read_citation_after(look &ahead, const word_after &a, std::size_t longest) noexcept {
  if ((a.first.bits & (char_dot | char_comma)) == 0 || (a.second.bits & char_blank) == 0) {
    return false;
  }
  const char *first = a.second_at + a.second.size;
  if ((ahead.at(first).bits & char_digit) == 0) return false;
  const char *last = ahead.word(first, longest);
  if (last == nullptr || ahead.cut || !all_digits(first, last)) return false;
  const text_char c = ahead.at(last);
  return (c.bits & char_digits) == 0 || (ahead.at(last + c.size).bits & char_digit) == 0;
}

// Everything word_value reads around a word.
struct word_context {
  bool code;                // code before or after it
  bool sign;                // a sign with no word character before it (-5)
  bool joined_to_digits;    // . , : / and a digit on either side (3.14)
  bool grouped;             // in a grouped number (1 000)
  heading_state heading;    // heading_gap after a heading word
  bool heading_any_letter;  // and that word is Chapter or Psalm
  bool label;               // a list label: first in its text, then its mark and a blank
  bool label_colon;         // its mark is :
  label_after label_next;
  bool citation;  // a citation's book before it and its number after it
};

constexpr bool lone(const char *first, const char *last, std::string_view letters) noexcept {
  return last - first == 1 && letters.find(static_cast<char>(*first & ~0x20)) != letters.npos;
}

// The value of word [first, last), of kind w, in its context, or 0.
constexpr int word_value(const char *first, const char *last, const word_kind &w,
                         const word_context &at) noexcept {
  if (w.value == 0 || at.code) return 0;
  if (w.number) {
    return at.sign || at.joined_to_digits || at.grouped || at.label ? 0 : w.value;
  }
  // No word of any language: Unicode numerals, and numerals in capitals with bars.
  const bool no_word = w.unicode_only || (w.capitals && w.barred);
  const bool ivx = lone(first, last, "IVX");
  const bool on_its_own =
      no_word || (w.capitals && (w.symbols >= 4 || (w.symbols >= 2 && w.value < 50)));
  if (at.label) {
    if (at.label_next.small || (ivx && at.label_next.initial)) return 0;
    if (at.label_colon && at.label_next.word) return on_its_own || ivx ? w.value : 0;
    return w.symbols >= 2 || ivx || no_word ? w.value : 0;
  }
  if (no_word) return w.value;
  if (at.heading == heading_gap && (w.capitals || w.small)) {
    const bool letter = ivx || (at.heading_any_letter && lone(first, last, "LCDM"));
    return w.symbols >= 2 || letter ? w.value : 0;
  }
  if (at.citation) return w.value;
  return on_its_own ? w.value : 0;
}

// The value of a word joined to the next by one or two join characters
// (XIV-XVI, XII-tone), given its own value: a range of two words converts
// both, and any other chain none. A lone I, V or X converts as a range's
// first side when the second is a numeral that converts (I-IV). The second
// side's value is kept for the next word.
constexpr int range_value(word_state &s, look &ahead, const char *first, const char *last,
                          const word_kind &w, const word_context &at, int value,
                          const char *second) noexcept {
  const char *end = ahead.word(second, s.longest);
  if (end == nullptr || ahead.cut) return 0;
  const word_kind w2 = kind_of_word(second, end, s.vinculum, s.lenient);
  if (w2.value == 0) return 0;
  const word_after a2 = read_after(ahead, end, w2.number);
  // Three words or more are a compound (2024-01-15).
  if (a2.joined != nullptr) return 0;
  word_context at2{};
  at2.code = a2.code;
  at2.joined_to_digits = a2.joins_digits();
  at2.grouped = a2.grouped;
  at2.heading = at.heading;
  at2.heading_any_letter = at.heading_any_letter;
  const int second_value = word_value(second, end, w2, at2);
  const bool lone_first = !at.code && !w.number && w.capitals && lone(first, last, "IVX");
  if (second_value == 0 || (value == 0 && !(lone_first && !w2.number))) return 0;
  s.second_side = second_value;
  return w.value;
}

// What next_word found; see roman::word_result.
struct word_found {
  const char *first;
  const char *last;
  int value;
  bool more;
  bool too_long;
};

// Whether the reader's state lets a word that starts with lead be a value.
// A small letter only starts one after a heading word, a citation's book or
// first in its text; most words of running text start with one.
constexpr bool may_be_value(const word_state &s, char lead) noexcept {
  const auto b = static_cast<unsigned char>(lead);
  if ((b >= '0' && b <= '9') || b == 0xE2) return true;
  if (kind_of(lead) >= bar) return false;
  return b < 'a' || s.heading == heading_gap || s.cite == cite_book_blank ||
         s.cite == cite_mark_blank || s.lead == lead_blank;
}

// The context of the word [first, last) of kind w, from the state behind it
// and what stands after it.
constexpr word_context context_of(const word_state &s, look &ahead, const char *first,
                                  const char *last, const word_kind &w,
                                  const word_after &a) noexcept {
  word_context at{};
  const bool equals_quote = (s.before & char_quote) != 0 && (s.before2 & char_equals) != 0;
  at.code = a.code || s.code_run || (s.before & char_code) != 0 || equals_quote;
  at.sign = (s.before & char_sign) != 0 && (s.before2 & char_word) == 0 && s.joins < 2;
  at.joined_to_digits =
      ((s.before & char_digits) != 0 && (s.before2 & char_digit) != 0) || a.joins_digits();
  at.grouped = a.grouped || (s.group == group_space && last - first == 3);
  at.heading = s.heading;
  at.heading_any_letter = s.heading_any_letter;
  const bool first_in_text = s.lead == lead_blank;
  const bool ends_label =
      s.lead == lead_open ? (a.first.bits & char_close) != 0 : (a.first.bits & char_label) != 0;
  at.label = (first_in_text || s.lead == lead_open) && (w.number || w.capitals) && ends_label &&
             (a.second.bits & (char_blank | char_end)) != 0;
  if (at.label && !w.number) {
    at.label_colon = *last == ':';
    at.label_next = read_label_after(ahead, a);
  }
  if (w.small && (w.symbols >= 2 || lone(first, last, "IVX"))) {
    const bool book = s.cite == cite_mark_blank || (s.cite == cite_book_blank && w.symbols >= 2 &&
                                                    (a.first.bits & char_dot) != 0);
    at.citation = (book || first_in_text) && read_citation_after(ahead, a, s.longest);
  }
  return at;
}

// Whether the state behind the point reached is one that no clause reads
// past the characters right before the next word: no heading word, book of
// a citation, number or start of a list stands behind it.
constexpr bool quiet(const word_state &s) noexcept {
  return s.heading == no_heading && s.cite == no_cite && s.group == no_group && s.lead == lead_none;
}

// What pass_small_words needs of a byte: whether it is an ASCII word
// character, whether it stops the pass when it starts a word (a capital or
// a digit) or wherever it stands (a byte past ASCII), whether it is a
// symbol (I V X L C D M in either case) and whether it is a capital.
struct pass_table {
  unsigned char bits[256];
};
inline constexpr unsigned char pass_word_char = 1, pass_starts = 2, pass_stops = 4, pass_symbol = 8,
                               pass_capital = 16;
constexpr pass_table make_pass_table() noexcept {
  pass_table table{};
  for (int b = 0; b < 256; b++) {
    const unsigned bits = b < 0x80 ? ascii_chars.bits[b] : 0;
    if ((bits & char_word) != 0) table.bits[b] |= pass_word_char;
    if ((bits & (char_capital | char_digit)) != 0) table.bits[b] |= pass_starts;
    if ((bits & char_capital) != 0) table.bits[b] |= pass_capital;
    // j and J stand for I in lenient reading.
    if (b < 0x80 && (kind_of(static_cast<char>(b)) < bar || (b | 0x20) == 'j')) {
      table.bits[b] |= pass_symbol;
    }
    if (b >= 0x80) table.bits[b] = pass_stops;
  }
  return table;
}
inline constexpr pass_table pass_bytes = make_pass_table();
constexpr unsigned pass_bits(char c) noexcept {
  return pass_bytes.bits[static_cast<unsigned char>(c)];
}

// The lowest bit set in m, not 0.
constexpr int lowest_bit(std::uint64_t m) noexcept {
#ifdef __GNUC__
  return __builtin_ctzll(m);
#else
#if defined(_MSC_VER) && (defined(_M_X64) || defined(_M_ARM64))
  if (!constant_evaluation()) {
    unsigned long k = 0;
    _BitScanForward64(&k, m);
    return static_cast<int>(k);
  }
#endif
  int k = 0;
  for (; (m & 1) == 0; m >>= 1) k++;
  return k;
#endif
}

#ifdef ROMAN_WORDS_SSE2
// Of sixteen bytes, those below 0x80 in low..high, and those equal to c.
inline __m128i sixteen_in(__m128i b, char low, char high) noexcept {
  const __m128i t = _mm_sub_epi8(b, _mm_set1_epi8(low));
  return _mm_cmpeq_epi8(_mm_min_epu8(t, _mm_set1_epi8(static_cast<char>(high - low))), t);
}
inline __m128i sixteen_is(__m128i b, char c) noexcept {
  return _mm_cmpeq_epi8(b, _mm_set1_epi8(c));
}
inline unsigned sixteen_bits_of(__m128i marks) noexcept {
  return static_cast<unsigned>(_mm_movemask_epi8(marks));
}
inline __m128i sixteen_at(const char *p) noexcept {
  return _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
}
#endif

// Eight bytes from p, the first lowest.
constexpr std::uint64_t load_eight(const char *p) noexcept {
  std::uint64_t bytes = 0;
  if (lowest_byte_first && !constant_evaluation()) {
    std::memcpy(&bytes, p, 8);
    return bytes;
  }
  for (int k = 0; k < 8; k++) bytes |= std::uint64_t{static_cast<unsigned char>(p[k])} << (8 * k);
  return bytes;
}

// Byte masks: the top bit of each of eight bytes that is of a kind. For a
// byte b below 0x80, b + 0x80 - low has its top bit set when b >= low, and
// b + 0x7F - high when b > high, with no carry into the next byte; a byte
// past ASCII is told by its own top bit.
struct eight_bytes {
  static constexpr std::uint64_t ones = 0x0101010101010101, tops = 0x8080808080808080;
  std::uint64_t bytes;
  std::uint64_t low7;  // the bytes without their top bits

  constexpr explicit eight_bytes(std::uint64_t b) noexcept : bytes(b), low7(b & ~tops) {}
  // The bytes below 0x80 in low..high_end, and maybe some past ASCII.
  constexpr std::uint64_t in(unsigned char low, unsigned char high_end) const noexcept {
    return (low7 + ones * (0x80 - low)) & ~(low7 + ones * (0x7F - high_end));
  }
  // The digits, capitals and the seven bytes between them (: ; < = > ? @),
  // or past ASCII: one range, not two, for a scan that looks again at each
  // byte it marks, takes roman-convert -w from 0.185 s to 0.176 s on
  // bench/prose.sh's text (medians of nine runs).
  constexpr std::uint64_t capital_digit_or_more() const noexcept {
    return (in('0', 'Z') | bytes) & tops;
  }
  // The bytes equal to c, below 0x80, and maybe some past ASCII.
  constexpr std::uint64_t equal(unsigned char c) const noexcept {
    return ~((low7 ^ ones * c) + ones * 0x7F) & tops;
  }
  constexpr std::uint64_t no_word_char() const noexcept {
    return (~(in('a', 'z') | in('A', 'Z') | in('0', '9') | in('_', '_')) | bytes) & tops;
  }
};

// Which of eight bytes is the first marked in marks (not 0).
constexpr int first_marked(std::uint64_t marks) noexcept { return lowest_bit(marks) / 8; }

// Where the run of ASCII word characters from p ends, before last.
constexpr const char *ascii_word_end(const char *p, const char *last) noexcept {
  while (last - p >= 8) {
    const std::uint64_t ends = eight_bytes(load_eight(p)).no_word_char();
    if (ends != 0) return p + first_marked(ends);
    p += 8;
  }
  while (p != last && (pass_bits(*p) & pass_word_char) != 0) p++;
  return p;
}

// Where the run of symbols (I V X L C D M in either case, and j and J) from
// p ends.
constexpr const char *past_symbols(const char *p, const char *last) noexcept {
  while (p != last && (pass_bits(*p) & pass_symbol) != 0) p++;
  return p;
}

// Whether the word at p has an ASCII word character that is no symbol
// before its end, and so is no numeral of letters (in, but not iv).
constexpr bool some_no_symbol(const char *p, const char *last) noexcept {
  p = past_symbols(p, last);
  return p != last && (pass_bits(*p) & pass_word_char) != 0;
}

// Where the run of ASCII bytes that are no word character from p ends (in
// records, at their end too): the blanks and marks between two words.
template <bool records>
constexpr const char *past_gap(const char *p, const char *last, char end) noexcept {
  while (p != last && pass_bits(*p) == 0 && !(records && *p == end)) p++;
  return p;
}

#ifdef ROMAN_WORDS_SSE2
// What capitalised_word_end reads of sixteen bytes, one bit each.
struct sixteen_bits {
  unsigned word, symbol, high, starts, apostrophe, hyphen;
};
inline sixteen_bits bits_of_sixteen(const char *p) noexcept {
  const __m128i b = sixteen_at(p);
  const __m128i small = _mm_or_si128(b, _mm_set1_epi8(0x20));
  const __m128i digit = sixteen_in(b, '0', '9');
  const __m128i symbol =
      _mm_or_si128(_mm_or_si128(_mm_or_si128(sixteen_is(small, 'c'), sixteen_is(small, 'd')),
                                _mm_or_si128(sixteen_is(small, 'i'), sixteen_is(small, 'j'))),
                   _mm_or_si128(_mm_or_si128(sixteen_is(small, 'l'), sixteen_is(small, 'm')),
                                _mm_or_si128(sixteen_is(small, 'v'), sixteen_is(small, 'x'))));
  const __m128i word =
      _mm_or_si128(_mm_or_si128(sixteen_in(small, 'a', 'z'), digit), sixteen_is(b, '_'));
  return {sixteen_bits_of(word),
          sixteen_bits_of(symbol),
          sixteen_bits_of(b),
          sixteen_bits_of(_mm_or_si128(sixteen_in(b, 'A', 'Z'), digit)),
          sixteen_bits_of(sixteen_is(b, '\'')),
          sixteen_bits_of(sixteen_is(b, '-'))};
}

// As capitalised_word_end, from the bits of the sixteen bytes from q, with
// no loop: roman-convert -w's reader alone takes 0.075 s so on
// bench/prose.sh's text, against 0.085 s by the steps of a byte each
// (fastest of 63 runs on one core). Gives unsure when those bytes do not
// tell.
inline const char *capitalised_word_end_sixteen(const char *q, bool quiet_before,
                                                const char *unsure) noexcept {
  const sixteen_bits b = bits_of_sixteen(q);
  const unsigned not_word = ~b.word & 0xFFFF;
  if (not_word == 0) return unsure;
  const int e = lowest_bit(not_word);
  const unsigned before_end = (1U << e) - 1;
  if ((b.word & ~b.symbol & before_end) == 0 &&
      !(quiet_before && e == 1 && ((b.high | b.hyphen) & 2) == 0)) {
    return nullptr;
  }
  if ((b.apostrophe >> e & 1) != 0) return q + e;
  const unsigned after_gap = (b.word | b.high) & ~before_end & 0xFFFF;
  if (after_gap == 0) return unsure;
  const int n = lowest_bit(after_gap);
  const unsigned next = 1U << n;
  if ((b.high & next) != 0) return nullptr;
  if ((b.starts & next) != 0) return heading_of(q, q + e) == not_heading ? q + e : nullptr;
  // The next word, to its end or the sixteenth byte: a word character in
  // it that is no symbol.
  const unsigned next_end = ~b.word & ~(next - 1) & 0xFFFF;
  const unsigned next_word = next_end != 0 ? (next_end & (0 - next_end)) - next : 0 - next;
  if ((b.word & ~b.symbol & next_word & 0xFFFF) != 0) return q + e;
  return next_end != 0 ? nullptr : unsure;
}
#endif

// Where the word that starts with a capital at q ends, when the reader may
// pass it as it passes a word of small letters; else nullptr. It may when
// it is ASCII and not all symbols, so no value, or in a quiet state
// (quiet_before) when it is one symbol (I, X) and no hyphen follows it, as
// only a heading, a list label or a range makes such a word a value; and
// when the word after it is not all symbols either: only before such a
// word can what this one leaves behind it (a heading word, a citation's
// book) make a value, or a range. Passing them takes roman-convert -w from
// 0.29 s to 0.25 s on bench/prose.sh's text (medians of 11 runs on one
// core); passing too the lone symbols (mostly I), the words before an
// apostrophe and those before a capital or a digit, 0.145 s to 0.132 s
// (medians of 11).
constexpr const char *capitalised_word_end(const char *q, const char *last,
                                           bool quiet_before) noexcept {
#ifdef ROMAN_WORDS_SSE2
  if (!constant_evaluation() && last - q >= 16) {
    const char *end = capitalised_word_end_sixteen(q, quiet_before, last);
    if (end != last) return end;
  }
#endif
  const char *p = past_symbols(q, last);
  if (p == last) return nullptr;
  const char *end = nullptr;
  if ((pass_bits(*p) & pass_word_char) != 0) {
    end = ascii_word_end(p, last);
  } else if (quiet_before && p == q + 1 && (pass_bits(*p) & pass_stops) == 0 && *p != '-') {
    end = p;
  } else {
    return nullptr;
  }
  // An apostrophe right after it ends what it leaves behind: I'm, Bob's.
  if (end != last && *end == '\'') return end;
  // Past the word's end: ASCII that is no word character, then a word that
  // starts with a small letter or _ and is not all symbols, or one that
  // starts with a capital or a digit when this is no heading word. (A
  // number after a heading word may begin a range whose second side the
  // heading word makes a value: Scene 6-vi.)
  p = past_gap<false>(end, last, '\0');
  if (p == last) return nullptr;
  if ((pass_bits(*p) & pass_starts) != 0) return heading_of(q, end) == not_heading ? end : nullptr;
  return some_no_symbol(p, last) ? end : nullptr;
}

// What next_marked looks for in eight bytes: a capital, a digit, a byte
// past ASCII, and in records their end.
template <bool records>
constexpr std::uint64_t marked(std::uint64_t bytes, char end) noexcept {
  const eight_bytes e(bytes);
  return records ? e.capital_digit_or_more() | e.equal(static_cast<unsigned char>(end))
                 : e.capital_digit_or_more();
}

#ifdef ROMAN_WORDS_SSE2
// As marked, but only capitals and digits of ASCII, sixteen bytes at a
// time, one bit each: roman-convert -w's reader alone takes 0.076 s so on
// bench/prose.sh's text, against 0.079 s eight bytes at a time (fastest of
// 63 runs on one core; medians 0.080 against 0.100 s).
template <bool records>
inline unsigned marked_sixteen(const char *p, char end) noexcept {
  const __m128i b = sixteen_at(p);
  __m128i marks = _mm_or_si128(_mm_or_si128(sixteen_in(b, 'A', 'Z'), sixteen_in(b, '0', '9')), b);
  if (records) marks = _mm_or_si128(marks, sixteen_is(b, end));
  return sixteen_bits_of(marks);
}
#endif

// Where the first byte from q on that marked marks is, or last; p, before
// q, is where the text given begins. Eight bytes at a time: on
// bench/prose.sh's text roman-convert -w takes 0.28 s so, against 0.31 s
// one byte at a time (medians of seven runs on one core); going from those
// eight straight to the byte marked, not through them one by one, takes
// 0.240 s to 0.227 s (medians of 11); a loop of its own, on masks of a few
// steps each, 0.187 s to 0.179 s (medians of nine).
template <bool records>
constexpr const char *next_marked(const char *p, const char *q, const char *last,
                                  char end) noexcept {
#ifdef ROMAN_WORDS_SSE2
  if (!constant_evaluation()) {
    for (; last - q >= 16; q += 16) {
      const unsigned marks = marked_sixteen<records>(q, end);
      if (marks != 0) return q + lowest_bit(marks);
    }
  }
#endif
  for (; last - q >= 8; q += 8) {
    const std::uint64_t marks = marked<records>(load_eight(q), end);
    if (marks != 0) return q + first_marked(marks);
  }
  if (q == last) return q;
  if (last - p >= 8) {
    // The text's last eight bytes, those before q shifted out.
    const std::uint64_t marks =
        marked<records>(load_eight(last - 8), end) >> (8 * (q - (last - 8)));
    return marks != 0 ? q + first_marked(marks) : last;
  }
  while (q != last && (pass_bits(*q) & (pass_starts | pass_stops)) == 0 &&
         !(records && *q == end)) {
    q++;
  }
  return q;
}

// Where the first word from p on that starts with a capital or a digit
// begins, or the first byte past ASCII, or in records their end, passing
// the capitalised words that capitalised_word_end lets pass; last when
// there is none.
template <bool records>
constexpr const char *find_capital_digit_or_more(const char *p, const char *last,
                                                 char end) noexcept {
  const char *q = p;
  for (;;) {
    q = next_marked<records>(p, q, last, end);
    if (q == last || (records && *q == end)) return q;
    const unsigned bits = pass_bits(*q);
    // A capital or a digit inside a word starts none.
    const bool starts =
        (bits & pass_stops) != 0 ||
        ((bits & pass_starts) != 0 && (q == p || (pass_bits(q[-1]) & pass_word_char) == 0));
    if (!starts) {
      q++;
      continue;
    }
    const char *end_of_word =
        (bits & pass_capital) != 0 ? capitalised_word_end(q, last, true) : nullptr;
    if (end_of_word == nullptr) return q;
    q = end_of_word;
  }
}

// Where the run of bytes before q that are ASCII word characters (word) or
// not begins, going back no further than p.
constexpr const char *back_over(const char *p, const char *q, bool word) noexcept {
  while (q != p && ((pass_bits(q[-1]) & pass_word_char) != 0) == word) {
    q--;
  }
  return q;
}

// Whether the word at q, in any state but a range's, can be no value and
// leaves the state quiet, and where the reader may go on past it: a word of
// small letters that is not all symbols (the, in, but not iv) at once, a
// capitalised word as capitalised_word_end lets it. Else nullptr.
constexpr const char *past_word_of_no_value(const char *q, const char *last) noexcept {
  const unsigned first = q == last ? 0 : pass_bits(*q);
  if ((first & pass_capital) != 0) return capitalised_word_end(q, last, false);
  // A small letter or _, not a digit or a byte past ASCII.
  const bool small = (first & (pass_word_char | pass_starts | pass_stops)) == pass_word_char;
  return small && some_no_symbol(q, last) ? q : nullptr;
}

// In a quiet state a word that starts with a small letter or _ can be no
// value, and leaves the state quiet: it is no heading word, book or number.
// In any other state but a range's, so can the next word when
// past_word_of_no_value lets it. In any state so can a capitalised word
// that capitalised_word_end lets pass (The, Louis). Passes the words of
// those kinds from p on, and the characters between them, up to the
// characters before the first word that is of none of them or that the text
// given cuts, or to the text's end; returns where the reader goes on. Most
// of running text is such words: passed here rather than a word at a time
// through the steps, they take roman-convert -w from 0.48 s to 0.28 s on
// bench/prose.sh's text (medians of seven runs on one core).
//
// In records (see next_in_records) it passes their ends too, each record
// begun as start() begins a text; what stands at the end of one is passed
// with it, for the record's end ends whatever a word leaves behind it.
template <bool records>
constexpr const char *pass_small_words(word_state &s, const char *p, const char *last, bool ends,
                                       char end) noexcept {
  if (s.in_long_word || s.second_side != 0) return p;
  for (;;) {
    const char *q = p;
    if (!quiet(s)) {
      q = past_gap<records>(q, last, end);
      // Unless a record of no words ends at q, where the scan stops at once.
      if (!(records && q != last && *q == end)) {
        q = past_word_of_no_value(q, last);
        if (q == nullptr) return p;
      }
    }
    q = find_capital_digit_or_more<records>(q, last, end);
    if (records && q != last && *q == end) {
      s.begin_text();
      p = q + 1;
      continue;
    }
    if (q == last && ends) {
      // Past the last word to the text's end, the characters after it passed
      // one by one, as what follows may yet read them.
      const char *after = back_over(p, last, false);
      if (after == p) return p;
      pass_small_word(s, after);
      for (; after != last; after++) {
        pass_char(s, ascii_chars.bits[static_cast<unsigned char>(*after)]);
      }
      return last;
    }
    // Back to the start of the word that q stops or falls in, then before the
    // characters ahead of it.
    const char *r = back_over(p, back_over(p, q, true), false);
    if (r == p) return p;
    pass_small_word(s, r);
    return r;
  }
}

// Finds the next word of the text from first on that may be a value; the
// bytes before it hold none. See roman::word_reader::next.
constexpr word_found next_word(word_state &s, const char *first, const char *last,
                               bool ends) noexcept {
  const char *p = first;
  if (s.in_long_word) {
    const word_end e = find_word_end(p, last, ends);
    if (e.end == p && e.cut) return {p, p, 0, true, false};
    s.in_long_word = e.cut;
    // Unless it ended where the last piece did.
    if (e.end != p) {
      pass_word(s, p, e.end, false);
      return {p, e.end, 0, false, false};
    }
  }
  p = pass_small_words<false>(s, p, last, ends, '\0');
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
    pass_word(s, p, e.end, false);
    return {p, e.end, 0, false, true};
  }
  if (e.cut) return {p, p, 0, true, false};
  int value = s.second_side;
  s.second_side = 0;
  // A word joined to the one before it is a range's second side, or part of a compound.
  const bool joined = s.joins != 0 && s.joins < 3 && s.joins_after_word;
  if (!joined && may_be_value(s, *p)) {
    const word_kind w = kind_of_word(p, e.end, s.vinculum, s.lenient);
    if (w.value != 0) {
      look ahead{last, ends};
      const word_after a = read_after(ahead, e.end, w.number);
      const word_context at = context_of(s, ahead, p, e.end, w, a);
      value = word_value(p, e.end, w, at);
      if (a.joined != nullptr) value = range_value(s, ahead, p, e.end, w, at, value, a.joined);
      if (ahead.cut) {
        s.second_side = 0;
        return {p, p, 0, true, false};
      }
    }
  }
  pass_word(s, p, e.end, true);
  return {p, e.end, value, false, false};
}

// Where the first byte from p on that is c is, or last.
constexpr const char *find_byte(const char *p, const char *last, char c) noexcept {
  if (!constant_evaluation()) {
    const void *found = std::memchr(p, c, static_cast<std::size_t>(last - p));
    return found != nullptr ? static_cast<const char *>(found) : last;
  }
  while (p != last && *p != c) p++;
  return p;
}

// As next_word, in a text of records that each end with end; see
// roman::word_reader::next_in_records. Each record is read by next_word,
// up to its end, once pass_small_words has passed what it can of it.
constexpr word_found next_in_records(word_state &s, const char *first, const char *last, char end,
                                     bool ends) noexcept {
  const char *p = first;
  for (;;) {
    p = pass_small_words<true>(s, p, last, ends, end);
    const char *e = find_byte(p, last, end);
    const bool cut = e == last && !ends;
    // A CR before a newline is no part of the record; one that ends what was
    // given may yet be.
    const bool cr = end == '\n' && e != p && e[-1] == '\r' && (e != last || cut);
    const char *stop = cr ? e - 1 : e;
    const word_found found = next_word(s, p, stop, !cut);
    if (found.more || found.first != stop || e == last) return found;
    s.begin_text();
    p = e + 1;
  }
}

}  // namespace roman::detail

#undef ROMAN_WORDS_SSE2

#endif  // ROMAN_WORDS_HPP
