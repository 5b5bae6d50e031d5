// The verdict on one value: its conversion, or why there is none.

#ifndef ROMAN_CONVERT_VERDICT_H
#define ROMAN_CONVERT_VERDICT_H

#include "options.h"

#include <cstddef>
#include <string>
#include <string_view>

// Puts a routine into each caller, where the compiler would not.
#if defined(_MSC_VER)
#define ROMAN_CONVERT_INLINE __forceinline
#elif defined(__GNUC__)
#define ROMAN_CONVERT_INLINE __attribute__((always_inline)) inline
#else
#define ROMAN_CONVERT_INLINE inline
#endif

namespace romanconvert {

// Invalid: not converted, for one of the reasons after it, which explain
// tells.
enum class Reason { Converted, Blank, Invalid, OutOfRange, NotCanonical, NotAValue, TooLong };

struct Verdict {
  Reason reason = Reason::Blank;
  // Converted: the result. NotCanonical: the canonical numeral of what
  // roman::style::lenient reads the text as, when it reads it, else nothing.
  char text[roman::max_size];
  size_t size = 0;
  // Converted, a number written in decimal (--to=decimal): its digits
  // without leading zeros, within the judged text.
  std::string_view digits;
  int suggested = 0;  // NotCanonical: that value, else 0

  std::string_view result() const { return digits.empty() ? std::string_view(text, size) : digits; }
};

// The verdict on a value's text, without the blanks around it: a number of
// 0..largestValue (leading zeros allowed) becomes its canonical numeral in
// the options' style, a canonical numeral (with bars under --vinculum) or
// ZERO its decimal value, and "" is Blank; anything else is Invalid. With
// --to=roman a numeral becomes its canonical numeral too; with --to=decimal
// a number of any size becomes itself without leading zeros. Pure: the same
// text and options always give the same verdict.
Verdict judge(std::string_view text, const Options &options);

// Why text, which judge finds Invalid, is invalid: OutOfRange, NotCanonical
// (with the canonical form of what --lenient reads it as, if it does) or
// NotAValue. Only a message needs to know.
Verdict explain(std::string_view text, const Options &options);

// The conversion of value, read from digits (fromDigits) or from a numeral,
// as options write it: in the other form, or in the one --to names.
Verdict convertValue(int value, bool fromDigits, const Options &options);

// An invalid value's text as its message shows it, cut (with "...") after
// its first 40 characters, and in any case when cut is set.
std::string shownText(std::string_view text, bool cut);

// The reason's words, as a message gives them.
std::string reasonText(const Verdict &verdict, const Options &options);

inline bool isBlank(char c) { return c == ' ' || c == '\t'; }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace romanconvert

#endif
