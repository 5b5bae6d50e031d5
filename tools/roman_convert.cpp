// roman-convert: converts values between decimal and Roman numerals, given as
// arguments or one per line of standard input.

#include "convert.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#define isatty _isatty
#define fileno _fileno
#define read _read
#else
#include <unistd.h>
#endif

#ifndef ROMAN_VERSION
#define ROMAN_VERSION "unknown"
#endif

namespace {

using romanconvert::InvalidMode;
using romanconvert::Options;

const char kProgram[] = "roman-convert";

const char kUsage[] =
    "Usage: roman-convert [OPTION]... [VALUE]...\n"
    "Convert each VALUE between a decimal number (0 to 3999) and a Roman numeral.\n"
    "With no VALUE, or when VALUE is -, convert each line of standard input.\n"
    "\n"
    "  -f, --field=N          convert field N of each line (counting from 1) and\n"
    "                           copy the rest of the line unchanged\n"
    "  -d, --delimiter=C      split fields at the character C, not at blanks\n"
    "      --invalid=MODE     on an invalid value: fail (the default), abort,\n"
    "                           warn or ignore\n"
    "  -l, --lower            write numerals in lowercase\n"
    "      --unicode          write numerals with the Unicode Roman numeral characters\n"
    "  -h, --help             display this help and exit\n"
    "      --version          output version information and exit\n"
    "\n"
    "Numbers become canonical numerals, and 0 becomes ZERO; numerals, in any case\n"
    "or as Unicode Roman numeral characters, and ZERO become numbers. Blanks around\n"
    "a value are ignored. An invalid value is reported on standard error; a line\n"
    "of standard input that holds one is copied through unchanged.\n"
    "\n"
    "MODE fail reports an invalid value and exits 1 at the end; abort stops at the\n"
    "first; warn reports it and exits 0; ignore neither reports it nor fails.\n"
    "\n"
    "Exit status: 0 if every value converted, 1 if a value was invalid or the\n"
    "output could not be written, 2 for a usage error.\n";

enum class Action { Convert, Help, Version, UsageError };

struct Command {
  Action action = Action::Convert;
  Options options;
  std::vector<std::string_view> values;
  bool readStdin = false;
};

Action usageError(const std::string &message) {
  fprintf(stderr, "%s: %s\nTry '%s --help' for more information.\n", kProgram, message.c_str(),
          kProgram);
  return Action::UsageError;
}

// A field number: one decimal integer of 1 or more.
bool parseField(std::string_view text, size_t &field) {
  if (text.empty() || text.size() > 9) return false;
  size_t n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<size_t>(c - '0');
  }
  field = n;
  return n >= 1;
}

// Applies an option that takes an argument; a bad one is a usage error.
Action applyArgument(char option, std::string_view arg, Options &options) {
  switch (option) {
    case 'f':
      if (!parseField(arg, options.field)) {
        return usageError("invalid field value '" + std::string(arg) + "'");
      }
      return Action::Convert;
    case 'd':
      if (arg.size() != 1) return usageError("the delimiter must be a single character");
      options.delimiter = static_cast<unsigned char>(arg[0]);
      return Action::Convert;
    case 'i': {
      static const char *const modes[] = {"fail", "abort", "warn", "ignore"};
      static const InvalidMode values[] = {InvalidMode::Fail, InvalidMode::Abort, InvalidMode::Warn,
                                           InvalidMode::Ignore};
      for (size_t k = 0; k < 4; k++) {
        if (arg == modes[k]) {
          options.invalid = values[k];
          return Action::Convert;
        }
      }
      return usageError(
          "invalid argument '" + std::string(arg) +
          "' for '--invalid'\nValid arguments are: 'fail', 'abort', 'warn', 'ignore'");
    }
    default:
      return usageError(std::string("invalid option -- '") + option + "'");
  }
}

struct LongOption {
  const char *name;
  char key;  // the short option it stands for, or a letter of its own (i, u, v)
  bool takesArgument;
};

const LongOption kLongOptions[] = {
    {"field",     'f', true },
    {"delimiter", 'd', true },
    {"invalid",   'i', true },
    {"lower",     'l', false},
    {"unicode",   'u', false},
    {"help",      'h', false},
    {"version",   'v', false},
};

// Finds a long option by its name or an unambiguous beginning of it.
const LongOption *findLongOption(std::string_view name, bool &ambiguous) {
  const LongOption *found = nullptr;
  ambiguous = false;
  for (const LongOption &option : kLongOptions) {
    if (name == option.name) return &option;
    if (std::string_view(option.name).substr(0, name.size()) != name) continue;
    if (found != nullptr) ambiguous = true;
    found = &option;
  }
  return ambiguous ? nullptr : found;
}

// Applies an option that takes no argument.
Action applyFlag(char key, Options &options) {
  switch (key) {
    case 'l':
      options.lower = true;
      return Action::Convert;
    case 'u':
      options.unicode = true;
      return Action::Convert;
    case 'h':
      return Action::Help;
    case 'v':
      return Action::Version;
    default:
      return usageError(std::string("invalid option -- '") + key + "'");
  }
}

// Reads the command line as GNU tools do: options anywhere before "--",
// short options bundled (-lf2), long options abbreviated (--low), and
// --help or --version acted on as soon as they are met.
Command parseCommandLine(int argc, char **argv) {
  Command command;
  bool optionsEnded = false;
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
    if (arg.substr(0, 2) == "--") {
      std::string_view name = arg.substr(2);
      std::string_view value;
      size_t equals = name.find('=');
      bool hasValue = equals != std::string_view::npos;
      if (hasValue) {
        value = name.substr(equals + 1);
        name = name.substr(0, equals);
      }
      bool ambiguous = false;
      const LongOption *option = findLongOption(name, ambiguous);
      if (option == nullptr) {
        command.action = usageError(std::string(ambiguous ? "option '" : "unrecognized option '") +
                                    std::string(arg) + (ambiguous ? "' is ambiguous" : "'"));
      } else if (!option->takesArgument && hasValue) {
        command.action =
            usageError("option '--" + std::string(option->name) + "' doesn't allow an argument");
      } else if (!option->takesArgument) {
        command.action = applyFlag(option->key, command.options);
      } else if (!hasValue && i + 1 >= argc) {
        command.action =
            usageError("option '--" + std::string(option->name) + "' requires an argument");
      } else {
        command.action = applyArgument(option->key, hasValue ? value : argv[++i], command.options);
      }
      continue;
    }
    for (size_t k = 1; k < arg.size() && command.action == Action::Convert; k++) {
      char key = arg[k];
      if (key == 'l' || key == 'h') {
        command.action = applyFlag(key, command.options);
      } else if (key == 'f' || key == 'd') {
        if (k + 1 < arg.size()) {
          command.action = applyArgument(key, arg.substr(k + 1), command.options);
        } else if (i + 1 < argc) {
          command.action = applyArgument(key, argv[++i], command.options);
        } else {
          command.action = usageError(std::string("option requires an argument -- '") + key + "'");
        }
        break;
      } else {
        command.action = usageError(std::string("invalid option -- '") + key + "'");
      }
    }
  }
  // No value, or "-" alone: standard input.
  if (command.values.empty() || (command.values.size() == 1 && command.values[0] == "-")) {
    command.readStdin = true;
    command.values.clear();
  }
  return command;
}

// Converts standard input; false on a read error (reported).
bool convertStdin(romanconvert::Converter &converter, const romanconvert::Output &out) {
  static char block[1 << 16];
  for (;;) {
    auto got = read(0, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      fprintf(stderr, "%s: read error: %s\n", kProgram, strerror(errno));
      return false;
    }
    if (got == 0) break;
    converter.feed(block, static_cast<size_t>(got));
    if (converter.stopped() || out.failed()) return true;
  }
  converter.finish();
  return true;
}

}  // namespace

int main(int argc, char **argv) {
  Command command = parseCommandLine(argc, argv);
  switch (command.action) {
    case Action::UsageError:
      return 2;
    case Action::Help:
      fputs(kUsage, stdout);
      return fflush(stdout) == 0 && !ferror(stdout) ? 0 : 1;
    case Action::Version:
      printf("%s %s\n", kProgram, ROMAN_VERSION);
      return fflush(stdout) == 0 && !ferror(stdout) ? 0 : 1;
    case Action::Convert:
      break;
  }

#ifdef _WIN32
  // CRLF stays as it came, in and out.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  // The converter writes its own blocks; stdio adds no second buffer.
  setvbuf(stdout, nullptr, _IONBF, 0);

  romanconvert::Output out(stdout);
  romanconvert::Output diag(stderr);
  romanconvert::Converter converter(command.options, out, diag);
  bool readOk = true;
  if (command.readStdin) {
    converter.flushEachLine = isatty(fileno(stdin)) != 0 || isatty(fileno(stdout)) != 0;
    readOk = convertStdin(converter, out);
  } else {
    for (std::string_view value : command.values) converter.convertArgument(value);
  }

  if (!out.flush()) {
    fprintf(stderr, "%s: write error: %s\n", kProgram, strerror(out.error()));
    return 1;
  }
  return readOk && !converter.anyFailed() ? 0 : 1;
}
