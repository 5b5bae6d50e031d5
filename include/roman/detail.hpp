// roman/detail.hpp: the machinery behind roman.hpp, which includes it; a
// program includes roman.hpp and calls only what that declares. Nothing here
// is part of the interface: names, tables and layouts may change at any time.
//
// The reader's and the writer's tables are worked out at compile time from
// two sources, the places of a numeral and the canonical forms of a digit,
// so that the two cannot disagree; only the spellings of the symbols (the
// letters and the Unicode numerals) are typed out.
#ifndef ROMAN_DETAIL_HPP
#define ROMAN_DETAIL_HPP

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>
#include <type_traits>

// Keeps a routine out of its callers at run time; constant evaluation is
// not affected.
#if defined(_MSC_VER)
#define ROMAN_DETAIL_NOINLINE __declspec(noinline)
#elif defined(__GNUC__)
#define ROMAN_DETAIL_NOINLINE __attribute__((noinline))
#else
#define ROMAN_DETAIL_NOINLINE
#endif

namespace roman::detail {

// The symbols, numbered in the order of "IVXLCDM"; a barred symbol (worth
// 1000 times as much) is numbered bar higher.
enum : int { sym_i, sym_v, sym_x, sym_l, sym_c, sym_d, sym_m };
inline constexpr int bar = 7;
inline constexpr int symbol_codes = 2 * bar;  // plain and barred
inline constexpr int no_symbol = -1;

// The places of a numeral, highest first: the symbols that write its digit's
// one, five and ten, and what the digit counts. A plain numeral uses the
// places from plain_thousands on; a barred one (4000 and more) the barred
// places, then those from hundreds on.
struct place {
  int one, five, ten;
  int unit;
};
inline constexpr place places[] = {
  // one         five         ten          unit
    {sym_m + bar, no_symbol,   no_symbol,   1000000}, // barred thousands of thousands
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

// The largest value that has a numeral: 3999, or 3,999,999 with bars.
constexpr int most_value(bool vinculum) noexcept { return vinculum ? 3999999 : 3999; }

// The place read after place p: past the barred thousands come the plain
// hundreds, as a numeral with bars has no plain thousands.
constexpr int following(int p) noexcept { return p == plain_thousands - 1 ? hundreds : p + 1; }

// The canonical form of each digit, in the one (I), five (V) and ten (X) of
// its place.
inline constexpr std::string_view digit_forms[10] = {
    "", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX",
};

// Reading one place: next_digit.next[digit][column] is the digit read with
// the place's one, five or ten (column 0, 1 or 2) after digit (0 before any
// symbol of the place): the digit whose form is digit's followed by that
// symbol, or -1 when there is none and the place ends there. A digit's form
// is taken only whole, so IIII, VV or IVI never make one digit.
struct digit_steps {
  int next[10][3];
};
constexpr digit_steps make_digit_steps() noexcept {
  digit_steps table{};
  const char columns[] = "IVX";
  for (int digit = 0; digit < 10; digit++) {
    for (int column = 0; column < 3; column++) {
      table.next[digit][column] = -1;
      for (int next = 0; next < 10; next++) {
        const std::string_view form = digit_forms[next];
        if (form.size() == digit_forms[digit].size() + 1 && form.back() == columns[column] &&
            form.substr(0, digit_forms[digit].size()) == digit_forms[digit]) {
          table.next[digit][column] = next;
        }
      }
    }
  }
  return table;
}
inline constexpr digit_steps next_digit = make_digit_steps();

// The reader's states: one for each place and digit read so far in it
// (place * 10 + digit), one before any symbol and one for a text that can be
// no canonical numeral.
inline constexpr int start = 10 * place_count;
inline constexpr int refused = start + 1;
inline constexpr int state_count = refused + 1;

// One step of the reader, packed: the next state in the low 8 bits and what
// the value read so far grows by above them.
constexpr unsigned make_step(int state, int symbol) noexcept {
  if (state == refused) return refused;
  int from = state == start ? (symbol >= bar ? 0 : plain_thousands) : state / 10;
  int digit = state == start ? 0 : state % 10;
  for (int p = from; p < place_count; p = following(p), digit = 0) {
    const place &at = places[p];
    int column = symbol == at.one ? 0 : symbol == at.five ? 1 : symbol == at.ten ? 2 : -1;
    int next = column < 0 ? -1 : next_digit.next[digit][column];
    if (next < 0) continue;
    // The digit of the place left behind is already counted.
    auto grows = static_cast<unsigned>((next - digit) * at.unit);
    return grows << 8 | static_cast<unsigned>(p * 10 + next);
  }
  return refused;
}
constexpr unsigned next_state(unsigned step) noexcept { return step & 0xFF; }
constexpr unsigned growth(unsigned step) noexcept { return step >> 8; }

// The reader's steps, worked out from the places and digit forms above:
// steps[symbol][state] for one symbol, and pairs[a * bar + b][state] for two
// plain symbols a then b, the common case, read in one step. Reading by
// pairs makes from_chars 1.7x as fast over the numerals of 1..3999 (10.5
// against 18 ns per numeral: bench/hpp_side_by_side, medians of 11 runs taken
// in turn with and without, AMD EPYC, g++ 12 -O3); a pair table for every
// state, not only the plain ones, buys another 6% (10.5 against 11.2 ns) for
// 8 KB more. The pairs are made from the single steps, not worked out anew:
// clang++ 14 spends 0.15 s more on every file that includes this otherwise.
struct step_table {
  unsigned steps[symbol_codes][state_count];
  unsigned pairs[bar * bar][state_count];
};
constexpr step_table make_step_table() noexcept {
  step_table table{};
  for (int symbol = 0; symbol < symbol_codes; symbol++) {
    for (int state = 0; state < state_count; state++) {
      table.steps[symbol][state] = make_step(state, symbol);
    }
  }
  for (int a = 0; a < bar; a++) {
    for (int b = 0; b < bar; b++) {
      for (int state = 0; state < state_count; state++) {
        unsigned first = table.steps[a][state];
        unsigned second = table.steps[b][next_state(first)];
        table.pairs[a * bar + b][state] =
            (growth(first) + growth(second)) << 8 | next_state(second);
      }
    }
  }
  return table;
}
inline constexpr step_table reader_steps = make_step_table();

// What a byte starts, for the reader: a symbol's code (either case), a
// Unicode numeral or nothing of a numeral.
inline constexpr int unicode_lead = symbol_codes;
inline constexpr int outside = unicode_lead + 1;
struct byte_table {
  signed char kinds[256];
};
constexpr byte_table make_byte_table() noexcept {
  byte_table table{};
  for (signed char &kind : table.kinds) kind = outside;
  const char letters[] = "IVXLCDM";
  for (int k = 0; k < bar; k++) {
    table.kinds[static_cast<unsigned char>(letters[k])] = static_cast<signed char>(k);
    table.kinds[static_cast<unsigned char>(letters[k] - 'A' + 'a')] = static_cast<signed char>(k);
  }
  table.kinds[0xE2] = unicode_lead;
  return table;
}
inline constexpr byte_table byte_kinds = make_byte_table();

constexpr int kind_of(char c) noexcept { return byte_kinds.kinds[static_cast<unsigned char>(c)]; }

// U+0305 COMBINING OVERLINE, the bar, is CC 85 in UTF-8.
constexpr bool is_bar(const char *p, const char *last) noexcept {
  return last - p >= 2 && p[0] == '\xCC' && p[1] == '\x85';
}

// The Unicode numerals U+2160..U+216F (and their lowercase, U+2170..U+217F)
// are E2 85 A0..BF in UTF-8; the low four bits of the last byte pick one.
// What each stands for:
inline constexpr std::string_view unicode_numerals[16] = {
    "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII", "L", "C", "D", "M",
};
constexpr bool is_unicode_numeral(const char *p, const char *last) noexcept {
  return last - p >= 3 && p[0] == '\xE2' && p[1] == '\x85' &&
         static_cast<unsigned char>(p[2]) >= 0xA0 && static_cast<unsigned char>(p[2]) <= 0xBF;
}

// What reading the run of symbols at the start of a text found: its end and
// its value when the reader takes it (the strict one only the canonical
// numeral of a value), else 0.
struct run_result {
  const char *end;
  int value;
  bool barred;  // the run holds a bar
};

// Reads the run of symbols at first. A run that can be no canonical numeral
// gives value 0 as soon as that is known, its end then only as far as read.
constexpr run_result read_run(const char *first, const char *last) noexcept {
  unsigned state = start;
  unsigned value = 0;
  bool barred = false;
  const char *p = first;
  while (p != last) {
    int kind = kind_of(*p);
    // Two plain letters, with no bar on the second.
    if (kind < bar && last - p >= 2) {
      int second = kind_of(p[1]);
      if (second < bar && (last - p == 2 || p[2] != '\xCC')) {
        unsigned step = reader_steps.pairs[kind * bar + second][state];
        state = next_state(step);
        value += growth(step);
        p += 2;
        if (state == refused) return {p, 0, barred};
        continue;
      }
    }
    std::string_view symbols;  // of a Unicode numeral
    if (kind < bar) {
      p++;
    } else if (kind == unicode_lead && is_unicode_numeral(p, last)) {
      symbols = unicode_numerals[static_cast<unsigned char>(p[2]) & 0x0F];
      kind = kind_of(symbols[0]);
      p += 3;
    } else {
      break;
    }
    if (is_bar(p, last)) {
      p += 2;
      barred = true;
      // A bar belongs on one symbol, once.
      if (symbols.size() > 1 || is_bar(p, last)) return {p, 0, true};
      kind += bar;
    }
    unsigned step = reader_steps.steps[kind][state];
    for (std::size_t k = 1; k < symbols.size(); k++) {
      value += growth(step);
      step = reader_steps.steps[kind_of(symbols[k])][next_state(step)];
    }
    state = next_state(step);
    value += growth(step);
    if (state == refused) return {p, 0, barred};
  }
  // Nothing read, or a barred numeral below 4000 (I̅ is written M).
  if (state == start || (barred && value < 4000)) return {p, 0, barred};
  return {p, static_cast<int>(value), barred};
}

// ZERO in any case.
constexpr bool starts_with_zero(const char *first, const char *last) noexcept {
  return last - first >= 4 && (first[0] | 0x20) == 'z' && (first[1] | 0x20) == 'e' &&
         (first[2] | 0x20) == 'r' && (first[3] | 0x20) == 'o';
}

// The symbols of each digit's form in each place, worked out from the
// places and digit forms above.
struct form {
  signed char symbols[4];
  signed char count;
};
struct form_table {
  form forms[place_count][10];
};
constexpr form_table make_form_table() noexcept {
  form_table table{};
  for (int p = 0; p < place_count; p++) {
    for (int digit = 0; digit < 10; digit++) {
      form &f = table.forms[p][digit];
      for (char c : digit_forms[digit]) {
        int symbol = c == 'I' ? places[p].one : c == 'V' ? places[p].five : places[p].ten;
        f.symbols[f.count++] = static_cast<signed char>(symbol);
      }
    }
  }
  return table;
}
inline constexpr form_table digit_symbols = make_form_table();

// How each symbol is written: a letter in either case, or the last byte of
// its Unicode numeral E2 85 xx.
inline constexpr char letters[2][bar + 1] = {"IVXLCDM", "ivxlcdm"};
inline constexpr unsigned char unicode_last_bytes[2][bar] = {
  // I    V     X     L     C     D     M
    {0xA0, 0xA4, 0xA9, 0xAC, 0xAD, 0xAE, 0xAF}, // Ⅰ Ⅴ Ⅹ Ⅼ Ⅽ Ⅾ Ⅿ
    {0xB0, 0xB4, 0xB9, 0xBC, 0xBD, 0xBE, 0xBF}, // ⅰ ⅴ ⅹ ⅼ ⅽ ⅾ ⅿ
};

// The digit of value in each place, and the place it starts in: the plain
// thousands below 4000, else the barred places.
struct place_digits {
  int digits[place_count];
  int first;
};
constexpr place_digits digits_of(int value) noexcept {
  place_digits d{};
  d.digits[hundreds] = value / 100 % 10;
  d.digits[hundreds + 1] = value / 10 % 10;
  d.digits[hundreds + 2] = value % 10;
  int thousands = value / 1000;
  if (thousands < 4) {
    d.digits[plain_thousands] = thousands;
    d.first = plain_thousands;
    return d;
  }
  d.digits[0] = thousands / 1000;
  d.digits[1] = thousands / 100 % 10;
  d.digits[2] = thousands / 10 % 10;
  d.digits[3] = thousands % 10;
  d.first = 0;
  return d;
}

constexpr char *write_symbol(char *out, int symbol, int lower, bool unicode) noexcept {
  if (unicode) {
    out[0] = '\xE2';
    out[1] = '\x85';
    out[2] = static_cast<char>(unicode_last_bytes[lower][symbol % bar]);
    out += 3;
  } else {
    *out++ = letters[lower][symbol % bar];
  }
  if (symbol >= bar) {
    out[0] = '\xCC';
    out[1] = '\x85';
    out += 2;
  }
  return out;
}

// Writes the numeral of the digits d, in lowercase when lower (0 or 1), in
// Unicode numerals when unicode.
constexpr char *write_places(char *out, const place_digits &d, int lower, bool unicode) noexcept {
  for (int p = d.first; p < place_count; p = following(p)) {
    const form &f = digit_symbols.forms[p][d.digits[p]];
    for (int k = 0; k < f.count; k++) out = write_symbol(out, f.symbols[k], lower, unicode);
  }
  return out;
}

// The bytes of the numeral of the digits d, in Unicode numerals when unicode.
constexpr std::ptrdiff_t places_size(const place_digits &d, bool unicode) noexcept {
  const int width = unicode ? 3 : 1;
  std::ptrdiff_t size = 0;
  for (int p = d.first; p < place_count; p = following(p)) {
    const form &f = digit_symbols.forms[p][d.digits[p]];
    size += f.count * (width + (p < plain_thousands ? 2 : 0));
  }
  return size;
}

// The fast way to write a plain numeral in letters: its text is the form of
// its thousands and hundreds digits (value / 100, at most 7 letters) then
// that of its tens and units (value % 100, at most 8), each packed in a
// 64-bit word from its lowest byte (head), the tens and units also packed to
// end in the highest byte (tail), so that the numeral's first eight bytes
// take one multiplication and an or, and its last eight none. This makes
// to_chars 16x as fast as write_places over the numerals of 1..3999 (1.97
// against 32.1 ns per value: bench/hpp_side_by_side, medians of 15 runs taken
// in turn with and without, AMD EPYC, g++ 12 -O3).
struct packed_form {
  std::uint64_t head;
  std::uint64_t tail;
  int size;
};
constexpr packed_form pack(int value, int first_place) noexcept {
  packed_form packed{};
  for (int p = first_place; p < first_place + 2; p++) {
    int digit = p == first_place ? value / 10 : value % 10;
    const form &f = digit_symbols.forms[p][digit];
    for (int k = 0; k < f.count; k++) {
      auto letter = static_cast<unsigned char>(letters[0][f.symbols[k]]);
      packed.head |= std::uint64_t{letter} << (8 * packed.size++);
    }
  }
  packed.tail = packed.size == 0 ? 0 : packed.head << (8 * (8 - packed.size));
  return packed;
}

// The letters of a numeral of 1..3999 are at most 15.
inline constexpr std::ptrdiff_t most_letters = 15;

// The words of the letters of 0..3999: the head of value / 100 and 256 to
// the power of its letters, which puts the head of value % 100 after it in
// one multiplication, and the head and tail of value % 100.
struct letter_words_table {
  std::uint64_t high_head[40];  // MMMCM at most
  std::uint64_t high_scale[40];
  std::uint64_t low_head[100];
  std::uint64_t low_tail[100];
};
constexpr letter_words_table make_letter_words_table() noexcept {
  letter_words_table table{};
  for (unsigned high = 0; high < 40; high++) {
    const packed_form packed = pack(static_cast<int>(high), plain_thousands);
    table.high_head[high] = packed.head;
    table.high_scale[high] = std::uint64_t{1} << (8 * packed.size);
  }
  for (unsigned low = 0; low < 100; low++) {
    const packed_form packed = pack(static_cast<int>(low), hundreds + 1);
    table.low_head[low] = packed.head;
    table.low_tail[low] = packed.tail;
  }
  return table;
}
inline constexpr letter_words_table letter_words = make_letter_words_table();

// The letters of each value of 0..3999 (none for 0), looked up in one step:
// summing those of value / 100 and value % 100 instead makes to_chars 1.18x
// as slow (2.32 against 1.97 ns per value, measured as above).
struct letter_size_table {
  unsigned char of[4000];
};
constexpr letter_size_table make_letter_size_table() noexcept {
  letter_size_table table{};
  int low_sizes[100] = {};
  for (int low = 0; low < 100; low++) low_sizes[low] = pack(low, hundreds + 1).size;
  for (int high = 0; high < 40; high++) {
    const int high_size = pack(high, plain_thousands).size;
    for (int low = 0; low < 100; low++) {
      table.of[high * 100 + low] = static_cast<unsigned char>(high_size + low_sizes[low]);
    }
  }
  return table;
}
inline constexpr letter_size_table letter_sizes = make_letter_size_table();

// The first eight bytes of the numeral of value (1..3999) in letters,
// lowercase when lower, from the lowest byte (head); its last eight when it
// has eight or more, from the highest, though with no letters of value / 100
// (tail); and its size.
struct letter_words_of_value {
  std::uint64_t head;
  std::uint64_t tail;
  std::ptrdiff_t size;
};
constexpr letter_words_of_value letter_words_of(unsigned value, bool lower) noexcept {
  // value / 100 below 43,699 in a 32-bit multiplication, where the division
  // takes a 64-bit one and a move more: 1.08x as fast (1.97 against 2.12 ns
  // per value, measured as above).
  const unsigned high = value * 5243 >> 19;
  const unsigned low = value - 100 * high;
  const std::uint64_t case_bits = lower ? 0x2020202020202020 : 0;
  return {
      (letter_words.high_head[high] | letter_words.low_head[low] * letter_words.high_scale[high]) |
          case_bits,
      letter_words.low_tail[low] | case_bits, letter_sizes.of[value]};
}

// Whether this is constant evaluation, where memcpy cannot be called.
constexpr bool constant_evaluation() noexcept {
#ifdef __cpp_lib_is_constant_evaluated
  return std::is_constant_evaluated();
#else
  return __builtin_is_constant_evaluated();  // g++ 9, clang 9, MSVC 19.25 and later
#endif
}

// Whether a word's lowest byte comes first in memory.
#if defined(_WIN32) || (defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__)
inline constexpr bool lowest_byte_first = true;
#else
inline constexpr bool lowest_byte_first = false;
#endif

// Stores the low count (4 or 8) bytes of bits at out, lowest first: in one
// store at run time, which makes to_chars 1.11x as fast as the loop alone
// does with g++ 12 -O3 (1.97 against 2.18 ns per value, measured as above),
// and 3.8x with -O2 over the same values in a fixed shuffled order, where
// the loop also keeps write_letters out of its caller's loop (3.1 against
// 11.7 ns per value, medians of 8 runs taken in turn).
template <int count>
constexpr void store_bytes(char *out, std::uint64_t bits) noexcept {
  if (lowest_byte_first && !constant_evaluation()) {
    std::memcpy(out, &bits, count);
    return;
  }
  for (int k = 0; k < count; k++) out[k] = static_cast<char>(bits >> (8 * k));
}

// Writes ZERO, or zero when lower, in every style the word for 0.
constexpr std::to_chars_result write_zero(char *first, char *last, bool lower) noexcept {
  if (last - first < 4) return {last, std::errc::value_too_large};
  const char *zero = lower ? "zero" : "ZERO";
  for (int k = 0; k < 4; k++) *first++ = zero[k];
  return {first, std::errc{}};
}

// Writes the numeral of value (0..3999) in letters a byte at a time, ZERO
// for 0: write_letters' way in constant evaluation, for 0 and when the range
// may be too small. Out of line at run time, so that write_letters stays
// small enough for its callers to inline: inlined there, it left
// write_letters out of the loop of the shuffled measurement above, which
// made to_chars 1.8x as slow (5.4 against 3.1 ns per value).
ROMAN_DETAIL_NOINLINE constexpr std::to_chars_result write_letters_bytewise(char *first, char *last,
                                                                            unsigned value,
                                                                            bool lower) noexcept {
  if (value == 0) return write_zero(first, last, lower);
  const letter_words_of_value words = letter_words_of(value, lower);
  if (last - first < words.size) return {last, std::errc::value_too_large};
  for (std::ptrdiff_t k = 0; k < words.size; k++) {
    const std::uint64_t bits =
        k < 8 ? words.head >> (8 * k) : words.tail >> (8 * (k - words.size + 8));
    first[k] = static_cast<char>(bits);
  }
  return {first + words.size, std::errc{}};
}

// Writes the numeral of value (0..3999) in letters, lowercase when lower, ZERO
// for 0, and nothing past it. Of eight letters or more, it stores the last
// eight bytes, then the first eight over those of the tail that are not
// letters; of four to seven, the last four, then the first four; of one to
// three, each byte.
constexpr std::to_chars_result write_letters(char *first, char *last, unsigned value,
                                             bool lower) noexcept {
  const letter_words_of_value words = letter_words_of(value, lower);
  const std::ptrdiff_t size = words.size;
  // No numeral is too long for a range of most_letters.
  if (constant_evaluation() || (last - first < most_letters && last - first < size)) {
    return write_letters_bytewise(first, last, value, lower);
  }
  if (size < 4) {
    if (value == 0) return write_letters_bytewise(first, last, value, lower);
    for (std::ptrdiff_t k = 0; k < size; k++) first[k] = static_cast<char>(words.head >> (8 * k));
    return {first + size, std::errc{}};
  }
  if (size >= 8) {
    store_bytes<8>(first + size - 8, words.tail);
    store_bytes<8>(first, words.head);
  } else {
    store_bytes<4>(first + size - 4, words.head >> (8 * size - 32));
    store_bytes<4>(first, words.head);
  }
  return {first + size, std::errc{}};
}

// The letters of value (1..3999).
constexpr int letters_size(unsigned value) noexcept { return letter_sizes.of[value]; }

// Writes the numeral of value (4000..3,999,999) in letters: those of
// value / 1000, each followed by its bar, then those of value % 1000.
constexpr std::to_chars_result write_barred_letters(char *first, char *last, unsigned value,
                                                    bool lower) noexcept {
  const unsigned thousands = value / 1000;
  const unsigned rest = value % 1000;
  const int barred_size = letters_size(thousands);
  const int size = 3 * barred_size + (rest == 0 ? 0 : letters_size(rest));
  if (last - first < size) return {last, std::errc::value_too_large};
  char barred[16] = {};
  write_letters(barred, barred + sizeof barred, thousands, lower);
  for (int k = 0; k < barred_size; k++, first += 3) {
    first[0] = barred[k];
    first[1] = '\xCC';
    first[2] = '\x85';
  }
  if (rest != 0) first = write_letters(first, last, rest, lower).ptr;
  return {first, std::errc{}};
}

// One character of numeral text with every bar (U+0305) after it: a symbol
// I V X L C D M in either case, a Unicode numeral U+2160..U+217F, or, when
// with_j, a j or J, which stands for I. size is 0 when there is none.
struct character {
  std::size_t size;          // bytes, the bars' included
  std::string_view symbols;  // uppercase: "V", or "XII" for U+216B
  int bars;
  bool j;
};
constexpr character read_character(const char *first, const char *last, bool with_j) noexcept {
  if (first == last) return {0, {}, 0, false};
  const char *p = first;
  std::string_view symbols;
  const int kind = kind_of(*p);
  const bool j = with_j && (*p | 0x20) == 'j';
  if (kind < bar || j) {
    symbols = std::string_view(&letters[0][j ? sym_i : kind], 1);
    p++;
  } else if (kind == unicode_lead && is_unicode_numeral(p, last)) {
    symbols = unicode_numerals[static_cast<unsigned char>(p[2]) & 0x0F];
    p += 3;
  } else {
    return {0, {}, 0, false};
  }
  int bars = 0;
  for (; is_bar(p, last); p += 2) bars++;
  return {static_cast<std::size_t>(p - first), symbols, bars, j};
}

// The lenient reader takes a run as terms, each a symbol or a pair: a place's
// one (I X C M, barred or not) before a larger symbol, worth the difference.
// The terms' values never rise, every term after a pair is worth less than
// the symbol the pair subtracts, and no five (V L D, barred or not) stands
// twice.

// What each symbol is worth, and whether it is a place's one (which
// subtracts) or its five (which stands once), from the places above.
struct symbol_trait {
  int worth;
  bool subtracts;
  bool once;
};
struct symbol_traits {
  symbol_trait of[symbol_codes];
};
constexpr symbol_traits make_symbol_traits() noexcept {
  symbol_traits traits{};
  for (const place &at : places) {
    traits.of[at.one].worth = at.unit;
    traits.of[at.one].subtracts = true;
    if (at.five == no_symbol) continue;
    traits.of[at.five].worth = 5 * at.unit;
    traits.of[at.five].once = true;
    traits.of[at.ten].worth = 10 * at.unit;
  }
  return traits;
}
inline constexpr symbol_traits lenient_symbols = make_symbol_traits();

// Past every range: the value read stops there however long the run, and no
// term is worth as much.
inline constexpr int past_every_range = most_value(true) + 1;

// The lenient reader's terms so far.
struct lenient_terms {
  int value = 0;                 // held at past_every_range
  int last = past_every_range;   // the last term's value, which no later term exceeds
  int bound = past_every_range;  // every later term is worth less: after a pair, its first
  int pending = 0;               // the worth of a one that a larger symbol makes a pair
  unsigned seen = 0;             // the symbols read, one bit each
};

constexpr bool add_term(lenient_terms &terms, int term) noexcept {
  if (term > terms.last || term >= terms.bound) return false;
  terms.last = term;
  terms.value = terms.value + term < past_every_range ? terms.value + term : past_every_range;
  return true;
}

// Adds symbol: as the second of a pair when the pending one is worth less,
// else after the pending one as a term of its own.
constexpr bool add_symbol(lenient_terms &terms, int symbol) noexcept {
  const symbol_trait &trait = lenient_symbols.of[symbol];
  const unsigned bit = 1U << symbol;
  if (trait.once && (terms.seen & bit) != 0) return false;
  terms.seen |= bit;
  const int worth = trait.worth;
  const int pending = terms.pending;
  terms.pending = 0;
  if (pending != 0 && worth > pending) {
    if (!add_term(terms, worth - pending)) return false;
    terms.bound = pending;
    return true;
  }
  if (pending != 0 && !add_term(terms, pending)) return false;
  if (!trait.subtracts) return add_term(terms, worth);
  terms.pending = worth;
  return true;
}

// Adds the symbols of c, barred or not.
constexpr bool add_character(lenient_terms &terms, const character &c) noexcept {
  for (char letter : c.symbols) {
    if (!add_symbol(terms, kind_of(letter) + (c.bars != 0 ? bar : 0))) return false;
  }
  return true;
}

// Reads the run of symbols and j at first by the lenient reader's rules. A
// run they refuse gives value 0 as soon as that is known, its end then only
// as far as read.
// Out of line at run time, so that from_chars stays small enough for its
// callers to inline on the strict road: inlined here, it cost roman-convert
// 7% more instructions per line (callgrind, 500,000 lines of compare.sh's
// input, g++ 12 -O3 with LTO), none of them lenient.
ROMAN_DETAIL_NOINLINE constexpr run_result read_lenient_run(const char *first,
                                                            const char *last) noexcept {
  lenient_terms terms;
  bool barred = false;
  const char *p = first;
  while (p != last) {
    // A plain letter, the common case.
    const int kind = kind_of(*p);
    if (kind < bar && !is_bar(p + 1, last)) {
      p++;
      if (!add_symbol(terms, kind)) return {p, 0, barred};
      continue;
    }
    const character c = read_character(p, last, true);
    if (c.size == 0) break;
    // A j only ends a run of more; a bar belongs on one symbol, once, and never on a j.
    const bool misplaced_j =
        c.j && (p == first || read_character(p + c.size, last, true).size != 0);
    const int most_bars = c.symbols.size() == 1 && !c.j ? 1 : 0;
    p += c.size;
    barred = barred || c.bars != 0;
    if (misplaced_j || c.bars > most_bars || !add_character(terms, c)) return {p, 0, barred};
  }
  if (terms.pending != 0 && !add_term(terms, terms.pending)) return {p, 0, barred};
  return {p, terms.value, barred};
}

// What from_chars gives with style::lenient for the text after any ZERO.
constexpr std::from_chars_result read_lenient(const char *first, const char *last, int &value,
                                              bool vinculum) noexcept {
  const run_result run = read_lenient_run(first, last);
  if (run.value == 0) return {first, std::errc::invalid_argument};
  if ((run.barred && !vinculum) || run.value > most_value(vinculum)) {
    return {run.end, std::errc::result_out_of_range};
  }
  value = run.value;
  return {run.end, std::errc{}};
}

// What from_chars gives: ZERO, or the run of symbols at first, read by the
// lenient reader or the strict one.
constexpr std::from_chars_result read_numeral(const char *first, const char *last, int &value,
                                              bool vinculum, bool lenient) noexcept {
  if (starts_with_zero(first, last)) {
    value = 0;
    return {first + 4, std::errc{}};
  }
  if (lenient) return read_lenient(first, last, value, vinculum);
  const run_result run = read_run(first, last);
  if (run.value == 0) return {first, std::errc::invalid_argument};
  if (run.barred && !vinculum) return {run.end, std::errc::result_out_of_range};
  value = run.value;
  return {run.end, std::errc{}};
}

// Not constexpr on purpose: reaching it in a constant expression makes the
// expression fail to compile; reaching it at run time ends the program.
inline void invalid_roman_literal() noexcept {
  std::fputs("roman: a _roman literal is not one canonical numeral\n", stderr);
  std::abort();
}

}  // namespace roman::detail

#undef ROMAN_DETAIL_NOINLINE

#endif  // ROMAN_DETAIL_HPP
