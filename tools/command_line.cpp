// roman-convert's command line.

#include "command_line.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace romanconvert {

namespace {

// The modes an option takes, by name.
template <class Value>
struct Mode {
  const char *name;
  Value value;
};

const Mode<InvalidMode> kInvalidModes[] = {
    {"fail",   InvalidMode::Fail  },
    {"abort",  InvalidMode::Abort },
    {"warn",   InvalidMode::Warn  },
    {"ignore", InvalidMode::Ignore},
};

const Mode<ToMode> kToModes[] = {
    {"roman",   ToMode::Roman  },
    {"decimal", ToMode::Decimal},
};

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

std::string quoted(std::string_view text) { return "'" + std::string(text) + "'"; }

enum class Count { Ok, NotANumber, Zero, TooLarge };

// A decimal count of 1 to SIZE_MAX, digits only.
Count parseCount(std::string_view text, size_t &count) {
  if (text.empty()) return Count::NotANumber;
  size_t n = 0;
  bool tooLarge = false;
  for (char c : text) {
    if (c < '0' || c > '9') return Count::NotANumber;
    size_t digit = static_cast<size_t>(c - '0');
    if (n > (SIZE_MAX - digit) / 10) tooLarge = true;
    n = n * 10 + digit;
  }
  if (tooLarge) return Count::TooLarge;
  if (n == 0) return Count::Zero;
  count = n;
  return Count::Ok;
}

// One end of a field range; "" (the open end) gives fallback.
std::string parseFieldNumber(std::string_view text, size_t fallback, size_t &number) {
  if (text.empty()) {
    number = fallback;
    return "";
  }
  switch (parseCount(text, number)) {
    case Count::Ok:
      return "";
    case Count::Zero:
      return "fields are numbered from 1";
    case Count::TooLarge:
      return "field number " + quoted(text) + " is too large";
    case Count::NotANumber:
      break;
  }
  return "invalid field value " + quoted(text);
}

// A list of fields as numfmt and cut take it: "N", "N-M", "N-", "-M" or "-",
// separated by commas. The result is sorted, its overlaps joined.
std::string parseFieldList(std::string_view list, std::vector<FieldRange> &fields) {
  std::vector<FieldRange> ranges;
  for (size_t at = 0; at <= list.size();) {
    size_t comma = std::min(list.find(',', at), list.size());
    std::string_view item = list.substr(at, comma - at);
    at = comma + 1;
    if (item.empty()) return "empty field in the list " + quoted(list);
    size_t dash = item.find('-');
    if (dash != std::string_view::npos && item.find('-', dash + 1) != std::string_view::npos) {
      return "invalid field range " + quoted(item);
    }
    FieldRange range{};
    std::string_view first = dash == std::string_view::npos ? item : item.substr(0, dash);
    std::string_view last = dash == std::string_view::npos ? item : item.substr(dash + 1);
    std::string error = parseFieldNumber(first, 1, range.first);
    if (error.empty()) error = parseFieldNumber(last, SIZE_MAX, range.last);
    if (!error.empty()) return error;
    if (range.first > range.last) return "invalid decreasing range " + quoted(item);
    ranges.push_back(range);
  }
  std::sort(ranges.begin(), ranges.end(),
            [](const FieldRange &a, const FieldRange &b) { return a.first < b.first; });
  fields.clear();
  for (const FieldRange &range : ranges) {
    if (!fields.empty() &&
        (fields.back().last == SIZE_MAX || range.first <= fields.back().last + 1)) {
      fields.back().last = std::max(fields.back().last, range.last);
    } else {
      fields.push_back(range);
    }
  }
  return "";
}

// The entry of table named text, or else the one whose name begins with
// it, when only one does: long options and modes are abbreviated alike.
// When several begin with it, none is found and candidates names them all,
// in the table's order.
template <class Entry, size_t count>
const Entry *findByPrefix(const Entry (&table)[count], std::string_view text,
                          std::vector<const Entry *> &candidates) {
  candidates.clear();
  for (const Entry &entry : table) {
    if (text == entry.name) return &entry;
    if (startsWith(entry.name, text)) candidates.push_back(&entry);
  }
  return candidates.size() == 1 ? candidates[0] : nullptr;
}

// The mode of option --name that arg names, whole or abbreviated, into value.
template <class Value, size_t count>
std::string parseMode(const Mode<Value> (&modes)[count], const char *name, std::string_view arg,
                      Value &value) {
  std::vector<const Mode<Value> *> candidates;
  const Mode<Value> *found = findByPrefix(modes, arg, candidates);
  if (found != nullptr) {
    value = found->value;
    return "";
  }
  std::string error =
      "invalid argument " + quoted(arg) + " for '--" + name + "'\nValid arguments are:";
  for (const Mode<Value> &mode : modes) {
    error += (&mode == modes ? " " : ", ") + quoted(mode.name);
  }
  return error;
}

// Whether text is one character in UTF-8, of two to four bytes: no overlong
// form, no surrogate, nothing past U+10FFFF.
bool isOneUtf8Character(std::string_view text) {
  if (text.size() < 2 || text.size() > 4) return false;
  const auto lead = static_cast<unsigned char>(text[0]);
  const size_t size = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
  if (lead < 0xC2 || lead > 0xF4 || text.size() != size) return false;
  char32_t code = lead & (0x7F >> size);
  for (char c : text.substr(1)) {
    const auto u = static_cast<unsigned char>(c);
    if ((u & 0xC0) != 0x80) return false;
    code = code << 6 | (u & 0x3F);
  }
  const char32_t least = size == 3 ? 0x800 : 0x10000;
  if (size > 2 && code < least) return false;
  return (code < 0xD800 || code > 0xDFFF) && code <= 0x10FFFF;
}

// The bytes of the character at text[at] when a terminal shows it as
// itself, else 0: a control (C0, DEL or C1) or a byte that begins no UTF-8
// character is shown by its code instead.
size_t printableSize(std::string_view text, size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return lead >= 0x20 && lead < 0x7F ? 1 : 0;
  if (lead == 0xC2 && at + 1 < text.size() && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
    return 0;  // U+0080..U+009F, or no character
  }
  for (size_t size = 2; size <= 4; size++) {
    if (isOneUtf8Character(text.substr(at, size))) return size;
  }
  return 0;
}

// Whether a shell reads c as itself wherever it stands in a word.
bool isShellPlain(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
         std::strchr("@%+=:,./_-", c) != nullptr;
}

const OptionRow *findLetter(char letter) {
  for (const OptionRow &row : kOptionRows) {
    if (row.letter != '\0' && row.letter == letter) return &row;
  }
  return nullptr;
}

// Applies one option with its argument (hasArg false: none was given).
// Returns the usage error, or "" when it applied.
std::string apply(const OptionRow &row, bool hasArg, std::string_view arg, Command &command) {
  Options &options = command.options;
  switch (row.key) {
    case OptionKey::Field:
      // As in cut, a second list is refused rather than one of them dropped.
      if (!options.fields.empty()) return "only one list of fields may be given";
      return parseFieldList(arg, options.fields);
    case OptionKey::Delimiter:
      // One byte, as in cut, or else one character in UTF-8.
      if (arg.size() != 1 && !isOneUtf8Character(arg)) return "the delimiter must be one character";
      options.delimiter = std::string(arg);
      return "";
    case OptionKey::Header:
      if (!hasArg) {
        options.header = 1;
        return "";
      }
      return parseCount(arg, options.header) == Count::Ok ? ""
                                                          : "invalid header value " + quoted(arg);
    case OptionKey::Invalid:
      return parseMode(kInvalidModes, row.name, arg, options.invalid);
    case OptionKey::To:
      return parseMode(kToModes, row.name, arg, options.to);
    case OptionKey::Lenient:
      options.lenient = true;
      return "";
    case OptionKey::Lower:
      options.lower = true;
      return "";
    case OptionKey::Unicode:
      options.unicode = true;
      return "";
    case OptionKey::Vinculum:
      options.vinculum = true;
      return "";
    case OptionKey::ZeroTerminated:
      options.zeroTerminated = true;
      return "";
    case OptionKey::Words:
      options.words = true;
      return "";
    case OptionKey::Help:
      command.action = Action::Help;
      return "";
    case OptionKey::Version:
      command.action = Action::Version;
      return "";
  }
  return "";
}

// A long option, arg being "--name" or "--name=value"; *next is the
// argument after it, which a required argument may take.
std::string longOption(std::string_view arg, int &i, int argc, const char *const *argv,
                       Command &command) {
  std::string_view name = arg.substr(2);
  size_t equals = name.find('=');
  bool hasValue = equals != std::string_view::npos;
  std::string_view value = hasValue ? name.substr(equals + 1) : std::string_view();
  if (hasValue) name = name.substr(0, equals);
  std::vector<const OptionRow *> candidates;
  const OptionRow *row = findByPrefix(kOptionRows, name, candidates);
  if (row == nullptr && candidates.empty()) return "unrecognized option " + quoted(arg);
  if (row == nullptr) {
    std::string error = "option '--" + std::string(name) + "' is ambiguous; possibilities:";
    for (const OptionRow *candidate : candidates)
      error += " '--" + std::string(candidate->name) + "'";
    return error;
  }
  std::string full = std::string("'--") + row->name + "'";
  switch (row->argument) {
    case Argument::None:
      if (hasValue) return "option " + full + " doesn't allow an argument";
      return apply(*row, false, "", command);
    case Argument::Optional:
      return apply(*row, hasValue, value, command);
    case Argument::Required:
      if (hasValue) return apply(*row, true, value, command);
      if (i + 1 >= argc) return "option " + full + " requires an argument";
      return apply(*row, true, argv[++i], command);
  }
  return "";
}

// A group of short options, arg being "-xyz".
std::string shortOptions(std::string_view arg, int &i, int argc, const char *const *argv,
                         Command &command) {
  for (size_t k = 1; k < arg.size() && command.action == Action::Convert; k++) {
    const OptionRow *row = findLetter(arg[k]);
    if (row == nullptr) return "invalid option -- " + quoted(arg.substr(k, 1));
    if (row->argument == Argument::None) {
      std::string error = apply(*row, false, "", command);
      if (!error.empty()) return error;
      continue;
    }
    // The rest of the group is the argument, else the next one.
    if (k + 1 < arg.size()) return apply(*row, true, arg.substr(k + 1), command);
    if (i + 1 >= argc) return "option requires an argument -- " + quoted(arg.substr(k, 1));
    return apply(*row, true, argv[++i], command);
  }
  return "";
}

}  // namespace

std::string optionSynopsis(const OptionRow &row) {
  std::string synopsis;
  if (row.letter != '\0') synopsis = std::string("-") + row.letter + ", ";
  synopsis += std::string("--") + row.name;
  if (row.argument == Argument::Required) synopsis += std::string("=") + row.argName;
  if (row.argument == Argument::Optional) synopsis += std::string("[=") + row.argName + "]";
  return synopsis;
}

Command parseCommandLine(int argc, const char *const *argv) {
  Command command;
  bool optionsEnded = false;
  // The first option given that only shapes the numerals written.
  const char *shaping = nullptr;
  for (int i = 1; i < argc && command.action == Action::Convert; i++) {
    std::string_view arg = argv[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      command.values.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    const int first = i;
    const bool shapedBefore = command.options.lower || command.options.unicode;
    command.error = startsWith(arg, "--") ? longOption(arg, i, argc, argv, command)
                                          : shortOptions(arg, i, argc, argv, command);
    if (!command.error.empty()) command.action = Action::UsageError;
    if (!shapedBefore) {
      shaping = command.options.lower ? "--lower" : command.options.unicode ? "--unicode" : nullptr;
    }
    // The option and the arguments it took.
    command.optionArgs.insert(command.optionArgs.end(), argv + first, argv + i + 1);
  }
  // Under --words only --to=roman writes numerals: without it these options
  // would do nothing, which the user should hear of.
  if (command.action == Action::Convert && command.options.words &&
      command.options.to != ToMode::Roman && shaping != nullptr) {
    command.action = Action::UsageError;
    command.error = quoted(shaping) +
                    " shapes the numerals written, but --words writes numerals only with "
                    "--to=roman: add --to=roman";
  }
  // No value, or "-" as the only one: standard input.
  if (command.values.empty() || (command.values.size() == 1 && command.values[0] == "-")) {
    command.readStdin = true;
    command.values.clear();
  }
  return command;
}

std::string helpText(std::string_view program) {
  const std::string name(program);
  std::string text =
      "Usage: " + name +
      " [OPTION]... [VALUE]...\n"
      "Convert each VALUE between a decimal number (0 to 3999) and a Roman numeral.\n"
      "With no VALUE, or with - as the only VALUE, convert each line of standard\n"
      "input; among other values, - is a value like any other. A file is read from\n"
      "standard input: " +
      name +
      " < FILE.\n"
      "\n";
  const size_t column = 25;  // where each option's text starts
  for (const OptionRow &row : kOptionRows) {
    std::string line = (row.letter != '\0' ? "  " : "      ") + optionSynopsis(row);
    line.append(line.size() < column - 1 ? column - line.size() : 1, ' ');
    for (const char *p = row.help; *p != '\0'; p++) {
      line += *p;
      if (*p == '\n') line.append(column + 2, ' ');
    }
    text += line + "\n";
  }
  text +=
      "\n"
      "Numbers become canonical numerals, and 0 becomes ZERO; numerals, in any case\n"
      "or as Unicode Roman numeral characters, and ZERO become numbers. With --to,\n"
      "all become numerals, or all numbers (of any size, without leading zeros).\n"
      "Blanks around a value are ignored; a blank line stays as it is, but a blank\n"
      "VALUE is invalid.\n"
      "\n"
      "With --lenient a numeral is a run of terms whose values never rise: a symbol,\n"
      "or I, X, C or M before a larger symbol (IC is 99), after which every term is\n"
      "less than the I, X, C or M; V, L and D stand once; a last I may be j (iij).\n"
      "\n"
      "With --words, each line (or chosen field) is running text: the numerals that\n"
      "stand as words in it become numbers, by the rule the manual page gives (Louis\n"
      "XIV, Chapter IX, pages XIV-XVI), and the rest is copied. With --to=roman the\n"
      "numbers become numerals instead, and only then may -l or --unicode be given.\n"
      "No word is invalid: one longer than 65536 bytes is no value and is copied\n"
      "through with no message, so --invalid has no effect under --words.\n"
      "\n"
      "An invalid value, or a field longer than 65536 bytes, is reported on standard\n"
      "error and copied through unchanged, as a line of its own for a VALUE, within\n"
      "its line for standard input, so that output line N belongs to value or line N.\n"
      "\n"
      "--invalid's MODE fail reports an invalid value and exits 1 at the end; abort\n"
      "reports it and stops, the line written only up to the value; warn reports it\n"
      "and exits 0; ignore neither reports it nor fails. Modes may be abbreviated.\n"
      "\n"
      "Exit status: 0 if every value converted; 1 if a value was invalid, or the input\n"
      "could not be read or the output written; 2 for a usage error.\n";
  return text;
}

std::string shellQuoted(std::string_view text, bool always) {
  if (!always && !text.empty() && std::all_of(text.begin(), text.end(), isShellPlain)) {
    return std::string(text);
  }
  static const char hex[] = "0123456789abcdef";
  std::string word;
  bool open = false;  // within '...'
  const auto close = [&] {
    if (open) word += '\'';
    open = false;
  };
  for (size_t at = 0; at < text.size();) {
    const size_t size = printableSize(text, at);
    if (size == 0) {
      // A run of such bytes in one $'...'.
      close();
      word += "$'";
      for (; at < text.size() && printableSize(text, at) == 0; at++) {
        const auto u = static_cast<unsigned char>(text[at]);
        word += "\\x";
        word += hex[u >> 4];
        word += hex[u & 0x0F];
      }
      word += '\'';
    } else if (text[at] == '\'') {
      close();
      word += "\\'";
      at++;
    } else {
      if (!open) word += '\'';
      open = true;
      word.append(text, at, size);
      at += size;
    }
  }
  close();
  return word.empty() ? "''" : word;
}

std::string fileNote(std::string_view program, const Command &command, std::string_view file) {
  std::string note = shellQuoted(file, true) + " is a file; files are read from standard input: ";
  note += program;
  for (std::string_view arg : command.optionArgs) note += " " + shellQuoted(arg);
  return note + " < " + shellQuoted(file);
}

}  // namespace romanconvert
