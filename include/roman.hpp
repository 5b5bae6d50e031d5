// roman.hpp: Roman numerals for C++17, in the idiom of std::to_chars and
// std::from_chars.
//
// A canonical numeral writes each decimal digit of its value in its place,
// thousands first, leaving zero places out; only 1 to 3999 have one. Every
// routine here is constexpr and noexcept, allocates nothing, keeps no state,
// and reads only the text it is given: it needs nothing from libroman.
//
// Text is read in any case and with the Unicode numerals U+2160..U+217F in
// UTF-8, strictly: a run of symbols is accepted only when it is the canonical
// numeral of its value, so "IIII", "IM" and "MMMM" are refused, never summed.
// A symbol followed by U+0305 COMBINING OVERLINE (a bar, worth 1000 times the
// symbol) is read with its bar, so "V̅" is never taken for 5.
#ifndef ROMAN_HPP
#define ROMAN_HPP

#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string_view>
#include <system_error>

namespace roman {

// How to_chars writes a numeral. A bitmask: combine with |, test with &.
// Example: to_chars(first, last, 14, style::lower | style::unicode) writes "ⅹⅰⅴ".
enum class style : unsigned {
  upper = 0,    // I V X L C D M
  lower = 1,    // i v x l c d m
  unicode = 2,  // one Roman numeral character (U+2160.., UTF-8) per symbol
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

// Bytes of the longest numeral to_chars writes: 3888 in style::unicode, 15
// symbols of 3 bytes. Example: char buf[roman::max_size]; is always room enough.
inline constexpr std::size_t max_size = 45;

namespace detail {

// Symbols are numbered in the order of "IVXLCDM"; a barred symbol (the
// symbol times 1000) is numbered 7 higher. no_symbol is any other byte.
inline constexpr int symbol_count = 7;
inline constexpr int no_symbol = -1;
inline constexpr int bar = symbol_count;
inline constexpr char symbol_letters[] = "IVXLCDM";
enum : int { sym_i, sym_v, sym_x, sym_l, sym_c, sym_d, sym_m };

constexpr bool has(style s, style flag) noexcept { return (s & flag) != style::upper; }

constexpr int symbol_of(char c) noexcept {
  for (int k = 0; k < symbol_count; k++) {
    if (c == symbol_letters[k] || c == symbol_letters[k] - 'A' + 'a') return k;
  }
  return no_symbol;
}

// U+0305 COMBINING OVERLINE in UTF-8.
inline constexpr char bar_bytes[] = "\xCC\x85";

// The Unicode numerals U+2160..U+216F (and U+2170..U+217F, their lowercase)
// are E2 85 A0..BF in UTF-8; the low four bits of the last byte pick one.
// What each stands for:
inline constexpr std::string_view unicode_numerals[16] = {
    "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII", "L", "C", "D", "M",
};
// The last UTF-8 byte of the uppercase Unicode numeral of each symbol
// (lowercase: 0x10 more).
inline constexpr unsigned char unicode_last_byte[symbol_count] = {
    // I    V     X     L     C     D     M
    0xA0, 0xA4, 0xA9, 0xAC, 0xAD, 0xAE, 0xAF,
};

// The places of a numeral, highest first: the symbols that write its digit
// one, five and ten, and what its digit counts. A plain numeral uses the
// places from plain_thousands on; a barred one (4000 and more) the barred
// places, then those from hundreds on.
struct place {
  int one, five, ten;
  int unit;
};
inline constexpr place places[] = {
  // one         five           ten            unit
    {sym_m + bar, no_symbol,   no_symbol,   1000000}, // barred millions
    {sym_c + bar, sym_d + bar, sym_m + bar, 100000 },
    {sym_x + bar, sym_l + bar, sym_c + bar, 10000  },
    {sym_i + bar, sym_v + bar, sym_x + bar, 1000   }, // barred thousands
    {sym_m,       no_symbol,   no_symbol,   1000   }, // plain thousands
    {sym_c,       sym_d,       sym_m,       100    }, // hundreds
    {sym_x,       sym_l,       sym_c,       10     },
    {sym_i,       sym_v,       sym_x,       1      },
};
inline constexpr int place_count = 8;
inline constexpr int plain_thousands = 4;
inline constexpr int hundreds = 5;

// The canonical form of each digit, in the one (I), five (V) and ten (X) of
// its place.
inline constexpr std::string_view digit_forms[10] = {
    "", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX",
};

// Reading one place: the digit read so far (0 before any symbol of the
// place) and the place's one, five or ten give the digit read with it, or -1
// when that symbol cannot follow: the place ends there. A digit form is
// accepted only in full, so IIII, VV or IVI never form one digit.
inline constexpr int next_digit[10][3] = {
  // one five ten
    {1,  5,  -1}, // 0: I, V
    {2,  4,  9 }, // 1: II, IV, IX
    {3,  -1, -1}, // 2: III
    {-1, -1, -1}, // 3
    {-1, -1, -1}, // 4
    {6,  -1, -1}, // 5: VI
    {7,  -1, -1}, // 6: VII
    {8,  -1, -1}, // 7: VIII
    {-1, -1, -1}, // 8
    {-1, -1, -1}, // 9
};

// A strict reader of one numeral, fed one symbol at a time: it walks the
// places from the highest, each taking the symbols that extend its digit, and
// fails as soon as a symbol fits no place left.
class numeral_reader {
 public:
  constexpr bool feed(int symbol) noexcept {
    if (place_ < 0) {
      barred_ = symbol >= bar;
      place_ = barred_ ? 0 : plain_thousands;
    }
    while (place_ < place_count) {
      const place &p = places[place_];
      int column = symbol == p.one ? 0 : symbol == p.five ? 1 : symbol == p.ten ? 2 : -1;
      int next = column < 0 ? -1 : next_digit[digit_][column];
      if (next >= 0) {
        digit_ = next;
        return true;
      }
      value_ += digit_ * p.unit;
      digit_ = 0;
      // Past the barred thousands comes the plain hundreds: a numeral with
      // bars has no plain thousands.
      place_ = place_ == plain_thousands - 1 ? hundreds : place_ + 1;
    }
    return false;
  }

  // The value of what was fed when it is a canonical numeral, else 0.
  constexpr int value() const noexcept {
    if (place_ < 0 || place_ >= place_count) return 0;
    int total = value_ + digit_ * places[place_].unit;
    // A barred numeral is one of 4000 and more: I̅ is written M.
    return barred_ && total < 4000 ? 0 : total;
  }

 private:
  int place_ = -1;  // no symbol yet
  int digit_ = 0;
  int value_ = 0;  // of the places before place_
  bool barred_ = false;
};

constexpr char ascii_upper(char c) noexcept {
  return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

constexpr bool starts_with(const char *first, const char *last, std::string_view text) noexcept {
  if (last - first < static_cast<std::ptrdiff_t>(text.size())) return false;
  for (std::size_t k = 0; k < text.size(); k++) {
    if (first[k] != text[k]) return false;
  }
  return true;
}

// ZERO in any case.
constexpr bool starts_with_zero(const char *first, const char *last) noexcept {
  if (last - first < 4) return false;
  return ascii_upper(first[0]) == 'Z' && ascii_upper(first[1]) == 'E' &&
         ascii_upper(first[2]) == 'R' && ascii_upper(first[3]) == 'O';
}

constexpr bool is_unicode_numeral(const char *first, const char *last) noexcept {
  return last - first >= 3 && first[0] == '\xE2' && first[1] == '\x85' &&
         static_cast<unsigned char>(first[2]) >= 0xA0 &&
         static_cast<unsigned char>(first[2]) <= 0xBF;
}

// What reading the run of symbols at the start of a text found.
struct run_result {
  const char *end;  // past the run
  int value;        // of a canonical run, else 0
  bool barred;      // the run holds a bar
};

// Reads the run of symbols at first: its end and its value when it is the
// canonical numeral of a value. A run that cannot be one gives value 0 as
// soon as that is known, without reading on.
constexpr run_result read_run(const char *first, const char *last) noexcept {
  numeral_reader reader;
  bool barred = false;
  const char *p = first;
  while (p < last) {
    std::string_view symbols;
    const char *next = p;
    if (symbol_of(*p) != no_symbol) {
      symbols = std::string_view(p, 1);
      next = p + 1;
    } else if (is_unicode_numeral(p, last)) {
      symbols = unicode_numerals[static_cast<unsigned char>(p[2]) & 0x0F];
      next = p + 3;
    } else {
      break;
    }
    int bars = 0;
    while (starts_with(next, last, bar_bytes)) {
      next += 2;
      bars++;
    }
    p = next;
    barred = barred || bars > 0;
    // A bar belongs on one symbol, once.
    if (bars > 1 || (bars == 1 && symbols.size() > 1)) return {p, 0, barred};
    for (char c : symbols) {
      if (!reader.feed(symbol_of(c) + bars * bar)) return {p, 0, barred};
    }
  }
  return {p, reader.value(), barred};
}

// The room a numeral of value takes in style s: symbols of 1 or 3 bytes.
constexpr std::size_t numeral_size(int value, style s) noexcept {
  constexpr std::size_t symbols_per_digit[10] = {0, 1, 2, 3, 2, 1, 2, 3, 4, 2};
  std::size_t width = has(s, style::unicode) ? 3 : 1;
  std::size_t size = 0;
  for (int place = plain_thousands; place < place_count; place++) {
    size += symbols_per_digit[value / places[place].unit % 10] * width;
  }
  return size;
}

constexpr char *write_symbol(char *out, int symbol, style s) noexcept {
  bool lower = has(s, style::lower);
  if (has(s, style::unicode)) {
    *out++ = '\xE2';
    *out++ = '\x85';
    *out++ = static_cast<char>(unicode_last_byte[symbol] + (lower ? 0x10 : 0));
    return out;
  }
  char letter = symbol_letters[symbol];
  *out++ = lower ? static_cast<char>(letter - 'A' + 'a') : letter;
  return out;
}

}  // namespace detail

// Writes the canonical numeral of value (1..3999) into [first, last), with
// no terminator, and returns {end of what was written, std::errc{}}. 0
// writes "ZERO" in every style ("zero" with style::lower). A value outside
// 0..3999 gives {first, std::errc::invalid_argument} whatever the room; a
// range too small for the numeral gives {last, std::errc::value_too_large},
// as std::to_chars does.
// Example: to_chars(buf, buf + max_size, 1998) writes "MCMXCVIII".
constexpr std::to_chars_result to_chars(char *first, char *last, int value,
                                        style s = style::upper) noexcept {
  if (value < 0 || value > 3999) return {first, std::errc::invalid_argument};
  std::string_view zero = detail::has(s, style::lower) ? "zero" : "ZERO";
  std::size_t size = value == 0 ? zero.size() : detail::numeral_size(value, s);
  if (last - first < static_cast<std::ptrdiff_t>(size)) return {last, std::errc::value_too_large};
  if (value == 0) {
    for (char c : zero) *first++ = c;
    return {first, std::errc{}};
  }
  for (int k = detail::plain_thousands; k < detail::place_count; k++) {
    const detail::place &p = detail::places[k];
    const int column_symbol[3] = {p.one, p.five, p.ten};
    for (char c : detail::digit_forms[value / p.unit % 10]) {
      first = detail::write_symbol(first, column_symbol[c == 'I' ? 0 : c == 'V' ? 1 : 2], s);
    }
  }
  return {first, std::errc{}};
}

// Reads the numeral at the start of [first, last): the longest run of
// symbols (I V X L C D M in either case, and U+2160..U+217F in UTF-8, the
// ligatures such as U+216B read as the symbols they stand for). If that run
// is the canonical numeral of a value in 1..3999, sets value and returns
// {past the run, std::errc{}}; the word ZERO in any case reads as 0. An
// empty run, or one that is not canonical (IIII, IM, MMMM), gives
// {first, std::errc::invalid_argument} and leaves value unchanged, as
// std::from_chars does. A symbol followed by U+0305 COMBINING OVERLINE is
// part of the run: a run with bars gives {past the run,
// std::errc::result_out_of_range} when, each barred symbol worth 1000 times
// as much, it is the canonical numeral of a value in 4000..3,999,999 (I̅V̅ for
// 4000), else {first, std::errc::invalid_argument}.
// Example: from_chars("XIV rest", ...) sets 14 and points at " rest".
constexpr std::from_chars_result from_chars(const char *first, const char *last,
                                            int &value) noexcept {
  if (detail::starts_with_zero(first, last)) {
    value = 0;
    return {first + 4, std::errc{}};
  }
  detail::run_result run = detail::read_run(first, last);
  if (run.value == 0) return {first, std::errc::invalid_argument};
  if (run.barred) return {run.end, std::errc::result_out_of_range};
  value = run.value;
  return {run.end, std::errc{}};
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
// ZERO), or std::nullopt for a value outside 0..3999.
// Example: to_roman(2024, style::lower)->view() == "mmxxiv".
constexpr std::optional<numeral> to_roman(int value, style s = style::upper) noexcept {
  numeral n;
  std::to_chars_result result = to_chars(n.text_, n.text_ + max_size, value, s);
  if (result.ec != std::errc{}) return std::nullopt;
  n.size_ = static_cast<std::size_t>(result.ptr - n.text_);
  return n;
}

// The value of text when the whole of it is one canonical numeral of
// 1..3999, or ZERO, read as from_chars reads; else std::nullopt (nothing may
// come before or after the numeral, not even a blank).
// Example: from_roman("MCMXCVIII") == 1998, from_roman("IIII") == std::nullopt.
constexpr std::optional<int> from_roman(std::string_view text) noexcept {
  int value = 0;
  const char *last = text.data() + text.size();
  std::from_chars_result result = from_chars(text.data(), last, value);
  if (result.ec != std::errc{} || result.ptr != last) return std::nullopt;
  return value;
}

namespace detail {

// Not constexpr on purpose: reaching it in a constant expression makes the
// expression fail to compile; reaching it at run time ends the program.
inline void invalid_roman_literal() noexcept {
  std::fputs("roman: a _roman literal is not one canonical numeral\n", stderr);
  std::abort();
}

}  // namespace detail

namespace literals {

// The value of a numeral literal, read as from_roman reads it:
// "MCMXCVIII"_roman is 1998. Text that is not one canonical numeral (or ZERO)
// does not compile where the value is needed at compile time; under C++20
// the literal is always evaluated at compile time (consteval). Under C++17
// such a literal evaluated at run time ends the program with a message.
// Example: static_assert("MMXXIV"_roman == 2024);
#if __cplusplus >= 202002L || (defined(_MSVC_LANG) && _MSVC_LANG >= 202002L)
consteval
#else
constexpr
#endif
    int
    operator""_roman(const char *text, std::size_t size) {
  std::optional<int> value = from_roman(std::string_view(text, size));
  if (!value) detail::invalid_roman_literal();
  return value ? *value : 0;
}

}  // namespace literals

}  // namespace roman

#endif  // ROMAN_HPP
