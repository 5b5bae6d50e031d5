// roman-convert's command line: one table of options, from which the parser
// reads them and --help lists them.

#ifndef ROMAN_COMMAND_LINE_H
#define ROMAN_COMMAND_LINE_H

#include "options.h"

#include <string>
#include <string_view>
#include <vector>

namespace romanconvert {

enum class OptionKey {
  Field,
  Delimiter,
  Header,
  Invalid,
  To,
  Lenient,
  Lower,
  Unicode,
  Vinculum,
  ZeroTerminated,
  Words,
  Help,
  Version,
};

// What follows an option: nothing, an argument (--name=ARG, --name ARG, -xARG
// or -x ARG), or an argument that may be left out and is given only as
// --name=ARG.
enum class Argument { None, Required, Optional };

struct OptionRow {
  OptionKey key;
  const char *name;  // the long name, without "--"
  char letter;       // the short option, or '\0' for none
  Argument argument;
  const char *argName;  // as --help names the argument
  const char *help;     // --help's text; '\n' continues it on the next line
};

// clang-format off
inline constexpr OptionRow kOptionRows[] = {
  {OptionKey::Field,     "field",     'f',  Argument::Required, "FIELDS",
   "convert these fields of each line (counting from 1)\nand copy the rest unchanged: N, N-M, N-, -M or -\n(all), or a comma-separated list of them"},
  {OptionKey::Delimiter, "delimiter", 'd',  Argument::Required, "C",
   "split fields at the character C, not at blanks"},
  {OptionKey::Words,     "words",     'w',  Argument::None,     "",
   "convert the numerals that stand as words in the text\nto numbers (with --to=roman, numbers to numerals)"},
  {OptionKey::Header,    "header",    '\0', Argument::Optional, "N",
   "copy the first N lines of standard input unchanged\n(1 when N is not given)"},
  {OptionKey::Invalid,   "invalid",   '\0', Argument::Required, "MODE",
   "on an invalid value: fail (the default), abort,\nwarn or ignore"},
  {OptionKey::To,        "to",        '\0', Argument::Required, "MODE",
   "write every valid value in one form, MODE roman or\ndecimal, rather than in the other form; under\n--words decimal is the default"},
  {OptionKey::Lenient,   "lenient",   '\0', Argument::None,     "",
   "also read numerals that are not canonical, as\nclocks and old books write them (IIII, IC, iij)"},
  {OptionKey::Lower,     "lower",     'l',  Argument::None,     "",
   "write numerals in lowercase"},
  {OptionKey::Unicode,   "unicode",   '\0', Argument::None,     "",
   "write numerals as Unicode Roman numeral characters"},
  {OptionKey::Vinculum,  "vinculum",  '\0', Argument::None,     "",
   "convert numbers up to 3999999, a bar (U+0305) after\neach symbol of the thousands: 4000 is I\u0305V\u0305"},
  {OptionKey::ZeroTerminated, "zero-terminated", 'z', Argument::None, "",
   "records end with a NUL, not a newline"},
  {OptionKey::Help,      "help",      'h',  Argument::None,     "",
   "display this help and exit"},
  {OptionKey::Version,   "version",   '\0', Argument::None,     "",
   "output version information and exit"},
};
// clang-format on

// An option as --help and the manual page show it: "-f, --field=N",
// "--header[=N]", "--unicode".
std::string optionSynopsis(const OptionRow &row);

enum class Action { Convert, Help, Version, UsageError };

struct Command {
  Action action = Action::Convert;
  Options options;
  std::vector<std::string_view> values;  // empty when reading standard input
  // The options as given, each with its argument, in order and without
  // "--": the same command without its values.
  std::vector<std::string_view> optionArgs;
  bool readStdin = false;
  std::string error;  // a usage error's message, without the program's name
};

// Reads the command line as GNU tools do: options anywhere before "--",
// short options bundled (-lf2), long options and --invalid's modes
// abbreviated (--low, --invalid=w), and --help or --version acted on as
// soon as they are met. argv[0] is the program and is not read.
Command parseCommandLine(int argc, const char *const *argv);

// The text of --help.
std::string helpText(std::string_view program);

// text as one word of a POSIX shell: as it is when nothing in it means
// something else to a shell (and not always), else in single quotes, a quote
// as \', and each byte that is no printable character (a control, one that
// begins no UTF-8 character) as $'\xNN': "my book" is 'my book', "it's"
// 'it'\''s'. For display only: what a message shows a user to type.
std::string shellQuoted(std::string_view text, bool always = false);

// The note for a VALUE that converts nothing and names the file file: files
// are read from standard input, and the same command shows how.
std::string fileNote(std::string_view program, const Command &command, std::string_view file);

}  // namespace romanconvert

#endif
