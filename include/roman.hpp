// roman.hpp: Roman numerals for C++17, in the idiom of std::to_chars and
// std::from_chars.
//
// A canonical numeral writes each decimal digit of its value in its place,
// thousands first, leaving zero places out; only 1 to 3999 have one. Past
// that, and only when asked for with style::vinculum, a bar over a symbol
// (U+0305 COMBINING OVERLINE after it) makes it worth 1000 times as much: the
// canonical numeral of 4000..3,999,999 is that of value / 1000 with a bar on
// every symbol, then that of value % 1000 without bars (4000 is I̅V̅). Every
// routine here is constexpr and noexcept, allocates nothing, keeps no state,
// and reads only the text it is given: it needs nothing from libroman.
//
// Text is read in any case and with the Unicode numerals U+2160..U+217F in
// UTF-8, strictly by default: a run of symbols is accepted only when it is
// the canonical numeral of its value, so "IIII", "IM" and "MMMM" are refused,
// never summed. Asked for with style::lenient, the reader also takes the
// numerals of clocks, old inscriptions and shortcuts, by one rule: "IIII" is
// 4, "IM" 999, "iij" 3 (a last I written j), while "IIV" and "VV" are still
// refused. A symbol's bar is always read with it, so "V̅" is never taken for 5.
//
// Here is the interface, each name with its contract and an example; the
// tables and loops behind it are in roman/detail.hpp.
#ifndef ROMAN_HPP
#define ROMAN_HPP

// MSVC's __cplusplus says 199711L unless asked otherwise; _MSVC_LANG holds
// its standard. Everything else is in the #else, so that this is the one
// error a compiler reports.
#if __cplusplus < 201703L && (!defined(_MSVC_LANG) || _MSVC_LANG < 201703L)
#error "roman.hpp needs C++17 or later: compile with -std=c++17 (MSVC: /std:c++17)"
#else

#include "roman/detail.hpp"
#include "roman/words.hpp"

#include <charconv>
#include <cstddef>
#include <optional>
#include <ostream>
#include <string_view>
#include <system_error>

namespace roman {

// How to_chars writes a numeral, and how from_chars reads one: whether with
// the bars of 4000 and more, and whether numerals that are not canonical too.
// A bitmask: combine with |, test with &. The reader heeds only vinculum and
// lenient, the writer all but lenient.
// Example: to_chars(first, last, 14, style::lower | style::unicode) writes "ⅹⅰⅴ";
// to_chars(first, last, 4000, style::vinculum) writes "I̅V̅";
// from_chars("MDCCCCX", ..., style::lenient) sets 1910.
enum class style : unsigned {
  upper = 0,     // I V X L C D M
  lower = 1,     // i v x l c d m
  unicode = 2,   // one Roman numeral character (U+2160.., UTF-8) per symbol
  vinculum = 4,  // 4000..3,999,999 with bars, each U+0305 after its symbol
  lenient = 8,   // also read numerals that are not canonical, such as IIII or IM
};

// The bitmask operators of style. Example: (style::lower | style::unicode) & style::lower.
constexpr style operator|(style a, style b) noexcept {
  return static_cast<style>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr style operator&(style a, style b) noexcept {
  return static_cast<style>(static_cast<unsigned>(a) & static_cast<unsigned>(b));
}
constexpr style operator^(style a, style b) noexcept {
  return static_cast<style>(static_cast<unsigned>(a) ^ static_cast<unsigned>(b));
}
constexpr style operator~(style a) noexcept {
  return static_cast<style>(~static_cast<unsigned>(a));
}
constexpr style &operator|=(style &a, style b) noexcept { return a = a | b; }
constexpr style &operator&=(style &a, style b) noexcept { return a = a & b; }
constexpr style &operator^=(style &a, style b) noexcept { return a = a ^ b; }

// Bytes of the longest numeral to_chars writes: 3,888,888 in style::unicode |
// style::vinculum, 15 barred symbols of 5 bytes and 12 plain ones of 3.
// Example: char buf[roman::max_size]; is always room enough.
inline constexpr std::size_t max_size = 111;

// Writes the canonical numeral of value (1..3999, and with style::vinculum
// up to 3,999,999) into [first, last), with no terminator, and returns {end
// of what was written, std::errc{}}. 0 writes "ZERO" in every style ("zero"
// with style::lower). A value outside that range gives {first,
// std::errc::invalid_argument} whatever the room; a range too small for the
// numeral gives {last, std::errc::value_too_large}, as std::to_chars does.
// Nothing is written past the numeral.
// Example: to_chars(buf, buf + max_size, 1998) writes "MCMXCVIII";
// to_chars(buf, buf + max_size, 6000, style::vinculum) writes "V̅I̅".
constexpr std::to_chars_result to_chars(char *first, char *last, int value,
                                        style s = style::upper) noexcept {
  const bool lower = (s & style::lower) != style::upper;
  const bool unicode = (s & style::unicode) != style::upper;
  const int most = detail::most_value((s & style::vinculum) != style::upper);
  const auto letters = static_cast<unsigned>(value);
  // 0..3999 in letters, ZERO among them, which write_letters writes too.
  if (!unicode && letters <= 3999) return detail::write_letters(first, last, letters, lower);
  if (value < 0 || value > most) return {first, std::errc::invalid_argument};
  if (value == 0) return detail::write_zero(first, last, lower);
  if (!unicode) return detail::write_barred_letters(first, last, letters, lower);
  const detail::place_digits digits = detail::digits_of(value);
  if (last - first < detail::places_size(digits, true)) return {last, std::errc::value_too_large};
  return {detail::write_places(first, digits, lower ? 1 : 0, true), std::errc{}};
}

// Reads the numeral at the start of [first, last): the longest run of
// symbols (I V X L C D M in either case, and U+2160..U+217F in UTF-8, the
// ligatures such as U+216B read as the symbols they stand for), each with the
// bar (U+0305 COMBINING OVERLINE) after it, if any. If that run is the
// canonical numeral of a value in 1..3999, sets value and returns {past the
// run, std::errc{}}; the word ZERO in any case reads as 0. Of s only
// style::vinculum and style::lenient matter. With style::vinculum, the
// canonical numerals of 4000..3,999,999 (with bars) read as their values too;
// without it they give {past the run, std::errc::result_out_of_range}, as
// std::from_chars does for a number too large. An empty run, or one that is
// not canonical (IIII, IM, MMMM, I̅ for M, V̅M for V̅I̅, a bar on a ligature or
// two on one symbol), gives {first, std::errc::invalid_argument}. value is
// set only on success, as std::from_chars does.
// With style::lenient, j and J count as symbols of the run too, and the run
// is read as terms, each a pair (an I, X, C or M, barred or not, before a
// larger symbol, worth the difference) or else one symbol, worth its own
// value. The run is read when its terms' values never rise from left to
// right, every term after a pair is worth less than the symbol the pair
// subtracts, none of V L D (barred or not) stands twice, not even ending a
// pair, and a j (worth 1) stands only last, after another symbol, with no
// bar. Its value, the sum of its terms, is set when it lies in 1..3999
// (1..3,999,999 with style::vinculum); past that, or with a bar but without
// style::vinculum, the run gives {past the run,
// std::errc::result_out_of_range}. Canonical numerals read as they do
// without it, unless a j follows them; I̅ alone (1000, canonically M) reads as
// 1000 with style::vinculum. A run not read (IIV, XIIX, VX, VV, IVI, XLXX,
// VIV, j, jv, ijj, a bar on a ligature or two on one symbol) gives {first,
// std::errc::invalid_argument}.
// Example: from_chars("XIV rest", ...) sets 14 and points at " rest";
// from_chars("V̅", ..., style::vinculum) sets 5000;
// from_chars("MIM", ..., style::lenient) sets 1999, as "iij" sets 3 and "IIII" 4.
constexpr std::from_chars_result from_chars(const char *first, const char *last, int &value,
                                            style s = style::upper) noexcept {
  return detail::read_numeral(first, last, value, (s & style::vinculum) != style::upper,
                              (s & style::lenient) != style::upper);
}

// One character of numeral text, as a reader of text that is not canonical
// (to show it, or to sum its symbols) needs it.
struct symbol_char {
  std::size_t size;          // bytes of the character and its bars; 0 when there is none
  std::string_view symbols;  // the symbols it stands for, uppercase: "V", or "XII" for U+216B
  int bars;                  // U+0305 COMBINING OVERLINEs after it
};

// Reads the character at the start of [first, last): a symbol I V X L C D M
// in either case, or a Unicode numeral U+2160..U+217F in UTF-8, with every
// bar (U+0305) that follows it. Anything else, a bar alone included, gives
// size 0, no symbols and no bars; so does j, which only from_chars with
// style::lenient reads. from_chars refuses what breaks its rules; this reads
// any text, so "V̅̅" is one character with two bars.
// Example: read_symbol("Ⅻ̅", ...) is {5, "XII", 1}; read_symbol("x", ...) is {1, "X", 0}.
constexpr symbol_char read_symbol(const char *first, const char *last) noexcept {
  const detail::character c = detail::read_character(first, last, false);
  return {c.size, c.symbols, c.bars};
}

// A numeral held by value (max_size + 1 bytes, NUL-terminated): no
// allocation, compared with == and != to another numeral or to a
// std::string_view, and printable with <<.
// Example: to_roman(14)->view() == "XIV".
class numeral {
 public:
  constexpr numeral() noexcept = default;

  constexpr std::string_view view() const noexcept { return {text_, size_}; }
  constexpr const char *c_str() const noexcept { return text_; }
  constexpr std::size_t size() const noexcept { return size_; }
  constexpr operator std::string_view() const noexcept { return view(); }

  friend constexpr bool operator==(const numeral &a, const numeral &b) noexcept {
    return a.view() == b.view();
  }
  friend constexpr bool operator!=(const numeral &a, const numeral &b) noexcept {
    return !(a == b);
  }
  friend constexpr bool operator==(const numeral &a, std::string_view b) noexcept {
    return a.view() == b;
  }
  friend constexpr bool operator==(std::string_view a, const numeral &b) noexcept {
    return a == b.view();
  }
  friend constexpr bool operator!=(const numeral &a, std::string_view b) noexcept {
    return !(a == b);
  }
  friend constexpr bool operator!=(std::string_view a, const numeral &b) noexcept {
    return !(a == b);
  }

 private:
  friend constexpr std::optional<numeral> to_roman(int value, style s) noexcept;

  char text_[max_size + 1] = {};
  std::size_t size_ = 0;
};

// Writes the numeral's text. Example: std::cout << *to_roman(1998) prints MCMXCVIII.
inline std::ostream &operator<<(std::ostream &out, const numeral &n) {
  return out.write(n.c_str(), static_cast<std::streamsize>(n.size()));
}

// The canonical numeral of value in style s, as to_chars writes it (0 gives
// ZERO), or std::nullopt for a value outside 0..3999 (0..3,999,999 with
// style::vinculum).
// Example: to_roman(2024, style::lower)->view() == "mmxxiv".
constexpr std::optional<numeral> to_roman(int value, style s = style::upper) noexcept {
  numeral n;
  std::to_chars_result result = to_chars(n.text_, n.text_ + max_size, value, s);
  if (result.ec != std::errc{}) return std::nullopt;
  n.size_ = static_cast<std::size_t>(result.ptr - n.text_);
  return n;
}

// The value of text when the whole of it is one numeral, or ZERO, read as
// from_chars reads with style s (only canonical numerals unless with
// style::lenient, numerals with bars only with style::vinculum); else
// std::nullopt (nothing may come before or after the numeral, not even a
// blank).
// Example: from_roman("MCMXCVIII") == 1998, from_roman("IIII") == std::nullopt,
// from_roman("IIII", style::lenient) == 4, from_roman("I̅V̅", style::vinculum) == 4000.
constexpr std::optional<int> from_roman(std::string_view text, style s = style::upper) noexcept {
  int value = 0;
  const char *last = text.data() + text.size();
  std::from_chars_result result = from_chars(text.data(), last, value, s);
  if (result.ec != std::errc{} || result.ptr != last) return std::nullopt;
  return value;
}

// What word_reader::next found: the next word of the text that may convert,
// and whether it does; the bytes before it, from where the call began, hold
// no word that converts.
struct word_result {
  const char *first;  // where the word starts (or the piece of it given)
  const char *last;   // where it ends
  int value;          // the value it stands for when it converts, else 0
  bool more;          // [first, last) is empty: nothing from first on is known before more text
  bool too_long;      // the word, or this first piece of it, is longer than the reader's longest
};

// Reads the values that stand as words in running text ("Louis XIV", "Chapter
// 9", "pages 3-5", "Gen. vii. 4"), by one rule a reader can apply by eye; the
// rest of the text is words and characters of no value. A text is one line,
// record or field, read from its start, whole or in pieces: each call to next
// goes on from where the last one ended. A new reader begins a text, and
// start() begins the next one; without it, what the reader is given next is
// read as more of the same text (after "Chapter", "I. Intro" finds no label).
// A text is judged by its bytes alone, never by the locale, and by nothing
// outside it.
//
// A word is a longest run of word characters: ASCII letters and digits, _,
// every UTF-8 character from U+0080 up but the spaces, punctuation and
// currency signs of U+0080..U+00BF, U+00D7, U+00F7, U+2000..U+206F,
// U+20A0..U+20CF, U+2190..U+23FF, U+2500..U+27BF and U+3000..U+303F, and any
// byte that begins no valid UTF-8 character. Blanks are space, tab, newline
// and U+00A0. A word converts when a clause below makes it, and none of
// these keeps it:
// - Code: the character right before or after it is one of \ = # $ % & @ `
//   or a currency sign (U+00A2..U+00A5, U+20A0..U+20CF), or a blank and then
//   % $ or a currency sign follow it ($5, 50 %, #12, f(x)=2); or one or more
//   of ( [ { . : / * ^ | and nothing else join it to a word character on its
//   left, or within 8 of them on its right (ssh(1), a[3], tab:XII, x^2, 3.x,
//   (XII.md)); or =" or =' stand right before it (id="XII").
// - A number, a word of digits, converts when it is worth 1..3999
//   (1..3,999,999 with style::vinculum) and is not a code (007), not joined
//   to digits by . , : or / (3.14, 1,000, 12:30), has no sign before it (- +
//   or U+2212 with no word character before that: -5, while --5 has a
//   dash), and is no part of a grouped number: a number, then one space,
//   U+00A0, U+2009 or U+202F, then a word of exactly three digits, and both
//   stay (1 000, 25 000). A number as a list label (below) stays, so that an
//   ordered list keeps its digits: 1. Install.
// - A numeral is a word that from_roman reads with s (only canonical
//   numerals unless with style::lenient). It is in capitals when none of its
//   letters or Unicode numerals is small, and in small letters when all its
//   characters are ASCII letters a..z. A word wholly of Unicode numerals
//   (U+2160..U+217F, U+216B counting as three symbols) converts at any length
//   and value, as does a numeral in capitals with bars, unless a list label
//   keeps it (below). A numeral in
//   capitals of four symbols or more converts, and one of two or three when
//   worth less than 50: XII, XCIX and MCMXCVIII convert; I, mix, vi, CD, MM,
//   MIX and xⅰ do not.
// - Heading: after a heading word (Chapter Part Book Volume Vol Act Scene
//   Section Article Canto Psalm Episode Phase Stage War Type Class,
//   capitalised or in capitals, perhaps with a '.', then blanks or ~), a
//   numeral in capitals or in small letters converts at any value, and a
//   lone I, V or X too (in either case); after Chapter and Psalm a lone L, C,
//   D or M as well: Chapter I, Vol. ii, Psalm cxix, Part~I, Chapter L, but
//   not Class C.
// - List label: a numeral in capitals first in its text (with only blanks
//   and list marks before it: - * + U+2022, or a run of # or of >, each
//   followed by blanks), or that and in parentheses, followed by . ) or : and
//   a blank or the text's end (for one in parentheses, by ) alone): I.
//   Introduction, - II. Methods, (IV) Results. It converts when of two
//   symbols or more, a lone I, V or X, or wholly Unicode numerals or barred;
//   but with : and a word after it,
//   only when it converts on its own or is a lone I, V or X (XLII: Law, I:
//   First, XL: Extra, but not CD: Compact disc). It stays when the next word
//   (the next word character within 16 bytes past the mark, past blanks and
//   punctuation) is a small letter a..z (CD: compact disc, IV: *init*), and a
//   lone one stays before an initial: a blank, one capital A..Z and a '.'
//   (I. M. Pei).
// - Citation: a numeral in small letters, of two symbols or more or a lone
//   i, v or x, followed by . or , then one blank and a number (a word of
//   digits) not joined to digits, converts at any value when one blank
//   stands before it, after a word of a capital A..Z and then only small
//   letters a..z with . or , right after that word (Gen. vii. 4, Leviticus,
//   xvii, 7, P. L. i. 263), or with nothing after that word when the numeral
//   has two symbols or more and its own mark is . (Acts xi. 26); or when it
//   stands first in its text (vi. 6.). p. xiv and Python v. 3 stay.
// - Range: a hyphen (- U+2010 U+2011 U+2013) or two between two word
//   characters join words; three or more join nothing. Two joined words that
//   each convert on their own make a range, and both convert (XIV-XVI, 3-5,
//   285--286; a heading word before the first counts for the second too), as
//   does a lone I, V or X first side before a numeral that converts on its
//   own (I-IV). Any other join is a compound, of which nothing converts
//   (XII-tone, COVID-19, 2024-01-15, I-80, $5-10); nor is a side of a range
//   ever a list label or a citation.
// - 0 and ZERO never convert.
//
// next(first, last, ends) finds the next word from first that may convert,
// first being the text's start or where the last call's word ended (its last,
// or with more its first); it passes over words that no clause can make
// convert, such as most of those that start with a small letter or a capital.
// With ends, [first, last) holds the rest of the text; without, more of the
// text follows last, and next gives {first of what is left, same, 0, more} when
// what comes from there on cannot be told before more of it comes (call again
// from there with more): what it leaves is always shorter than 2 * longest + 32
// bytes. A word longer than longest bytes is no value and has too_long; when
// the text given cuts it, it comes in pieces, the first with too_long, the rest
// after calls that go on from them. At the text's end next gives {last, last,
// 0}. Example: over "Louis XIV died in 1715.", next gives the words Louis (0),
// XIV (14) and 1715 (1715), then {end, end, 0}; over "I mix CD and MM; see
// XII." only XII has a value; over "LI: law" none. To read lines with one
// reader, call reader.start() before each line's first next.
//
// next_in_records(first, last, end, ends) reads a text of records, each
// ending with the byte end (a newline or a NUL, say), as next reads each
// record on its own, the reader begun afresh after each end as start()
// begins it; with end '\n' a CR right before it is no part of the record
// (CRLF). It finds the words of value that next finds in each record in
// turn (and gives {last, last, 0} at the text's end, or more when what was
// given ends inside a record), going from one record into the next within
// a call: over "XII\nmix\n" it gives XII (12), then mix, which starts its
// record (a lone word of symbols there may be a citation's numeral).
class word_reader {
 public:
  constexpr explicit word_reader(style s = style::upper,
                                 std::size_t longest = static_cast<std::size_t>(-1)) noexcept {
    state_.vinculum = (s & style::vinculum) != style::upper;
    state_.lenient = (s & style::lenient) != style::upper;
    state_.longest = longest;
  }

  // Begins the next text, with the same style and bound.
  constexpr void start() noexcept { state_.begin_text(); }

  constexpr word_result next(const char *first, const char *last, bool ends = true) noexcept {
    return result(detail::next_word(state_, first, last, ends));
  }

  constexpr word_result next_in_records(const char *first, const char *last, char end,
                                        bool ends = true) noexcept {
    return result(detail::next_in_records(state_, first, last, end, ends));
  }

 private:
  static constexpr word_result result(const detail::word_found &found) noexcept {
    return {found.first, found.last, found.value, found.more, found.too_long};
  }

  detail::word_state state_;
};

namespace literals {

// The value of a numeral literal, read as from_roman reads it with
// style::vinculum: "MCMXCVIII"_roman is 1998, "V̅"_roman 5000. Text that is
// not one canonical numeral (or ZERO) does not compile where the value is
// needed at compile time; under C++20 the literal is always evaluated at
// compile time (consteval). Under C++17 such a literal evaluated at run time
// ends the program with a message.
// Example: static_assert("MMXXIV"_roman == 2024);
#if __cplusplus >= 202002L || (defined(_MSVC_LANG) && _MSVC_LANG >= 202002L)
consteval
#else
constexpr
#endif
    int
    operator""_roman(const char *text, std::size_t size) {
  std::optional<int> value = from_roman(std::string_view(text, size), style::vinculum);
  if (!value) detail::invalid_roman_literal();
  return value ? *value : 0;
}

}  // namespace literals

}  // namespace roman

#endif  // C++17

#endif  // ROMAN_HPP
