// What roman-convert is asked to do: the settings its command line makes.

#ifndef ROMAN_CONVERT_OPTIONS_H
#define ROMAN_CONVERT_OPTIONS_H

#include <roman.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace romanconvert {

enum class InvalidMode { Fail, Abort, Warn, Ignore };

// What a valid value becomes: the other form, or always a numeral, or always
// a decimal number.
enum class ToMode { Flip, Roman, Decimal };

// The longest field whose value the command judges; a longer one is invalid.
inline constexpr size_t kLongestField = 65536;

// The fields first..last, counting from 1.
struct FieldRange {
  size_t first;
  size_t last;
};

struct Options {
  // The fields to convert, in order and disjoint. None: the whole line is the
  // value, or with a delimiter, field 1.
  std::vector<FieldRange> fields;
  std::string delimiter;        // splits fields: a byte or a UTF-8 character; none splits at blanks
  size_t header = 0;            // lines at the start of standard input copied unchanged
  bool lower = false;           // numerals written in lowercase
  bool unicode = false;         // numerals written with U+2160.. characters
  bool vinculum = false;        // numbers up to 3,999,999, with bars over the thousands
  bool lenient = false;         // numerals read by the lenient rule, not only canonical ones
  bool zeroTerminated = false;  // records end with a NUL, not a newline
  bool words = false;           // convert the values that stand as words within the text
  ToMode to = ToMode::Flip;
  InvalidMode invalid = InvalidMode::Fail;
  // The longest field judged. The command keeps kLongestField; a small bound
  // reaches the same paths with short input.
  size_t longestField = kLongestField;
};

// The largest number converted: 3999, or with the vinculum 3,999,999.
inline int largestValue(const Options &options) { return options.vinculum ? 3999999 : 3999; }

// How numerals are written and read.
inline roman::style styleOf(const Options &options) {
  roman::style s = roman::style::upper;
  if (options.lower) s |= roman::style::lower;
  if (options.unicode) s |= roman::style::unicode;
  if (options.vinculum) s |= roman::style::vinculum;
  if (options.lenient) s |= roman::style::lenient;
  return s;
}

}  // namespace romanconvert

#endif
