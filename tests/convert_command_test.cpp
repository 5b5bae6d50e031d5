// roman-convert as a user runs it: arguments, standard input, options, exit
// statuses, a full disk and memory on a huge line.

#include "command_line.h"
#include "process.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using romanconvert::InvalidMode;
using romanconvert::OptionRow;
using romanconvert::Options;

ProcessResult convert(const std::vector<std::string> &args, const std::string &input = "",
                      const std::vector<std::string> &env = {}) {
  std::vector<std::string> argv = {ROMAN_CONVERT_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProcess(argv, input.empty() ? "" : writeTempFile("convert_stdin.txt", input), "", env);
}

// The same with standard error into standard output (2>&1), whose text then
// shows in which order the two came.
ProcessResult convertTogether(const std::vector<std::string> &args, const std::string &input) {
  std::vector<std::string> argv = {"/bin/sh", "-c", "exec \"$0\" \"$@\" 2>&1", ROMAN_CONVERT_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProcess(argv, writeTempFile("convert_stdin.txt", input));
}

TEST(ConvertCommandTest, ConvertsArgumentsInOrder) {
  ProcessResult run = convert({"1998", "MCMXCVIII", "xiv", "0"});
  EXPECT_EQ(run.out, "MCMXCVIII\n1998\n14\nZERO\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(exitStatus(run), 0);
}

TEST(ConvertCommandTest, ReadsStandardInputWithoutValuesOrWithDash) {
  for (const std::vector<std::string> &args : {
           std::vector<std::string>{},
           {     "-"},
           { "--", "-"}
  }) {
    ProcessResult run = convert(args, "12\nIIII\n\nmmxxiv\r\n");
    EXPECT_EQ(run.out, "XII\nIIII\n\n2024\r\n");
    EXPECT_EQ(run.err, "roman-convert: line 2: 'IIII': not in canonical form; 4 is written IV\n");
    EXPECT_EQ(exitStatus(run), 1);
  }
}

TEST(ConvertCommandTest, ADashAmongValuesIsInvalid) {
  ProcessResult run = convert({"1", "-"});
  EXPECT_EQ(run.out, "I\n-\n");
  EXPECT_EQ(run.err, "roman-convert: '-': not a number or Roman numeral\n");
  EXPECT_EQ(exitStatus(run), 1);
}

TEST(ConvertCommandTest, OptionsGoAnywhereBeforeTheirEnd) {
  EXPECT_EQ(convert({"1998", "-l"}).out, "mcmxcviii\n");
  EXPECT_EQ(convert({"--low", "4"}).out, "iv\n");
  EXPECT_EQ(convert({"-lf2", "a 4"}).out, "a iv\n");
  EXPECT_EQ(convert({"--field", "2", "--delimiter=,", "a,4"}).out, "a,IV\n");
  ProcessResult run = convert({"--", "-5"});
  EXPECT_EQ(run.err, "roman-convert: '-5': out of range (0 to 3999)\n");
  EXPECT_EQ(exitStatus(run), 1);
}

struct ModeCase {
  const char *mode;
  const char *out;  // for the values 1, " IIII ", 3, as arguments and as lines
  bool reported;
  int status;
};

void PrintTo(const ModeCase &c, std::ostream *os) { *os << c.mode; }

class InvalidModeCommandTest : public testing::TestWithParam<ModeCase> {};

// Output line N belongs to value N: an invalid value is copied through as it
// was given, blanks included, except under abort, which stops before it.
TEST_P(InvalidModeCommandTest, KeepsOutputLinesInStepWithValues) {
  const ModeCase &c = GetParam();
  const std::string message = "'IIII': not in canonical form; 4 is written IV\n";
  ProcessResult args = convert({c.mode, "1", " IIII ", "3"});
  EXPECT_EQ(args.out, c.out);
  EXPECT_EQ(args.err, c.reported ? "roman-convert: " + message : "");
  EXPECT_EQ(exitStatus(args), c.status);

  ProcessResult lines = convert({c.mode}, "1\n IIII \n3\n");
  EXPECT_EQ(lines.out, c.out);
  EXPECT_EQ(lines.err, c.reported ? "roman-convert: line 2: " + message : "");
  EXPECT_EQ(exitStatus(lines), c.status);

  // The message comes after the lines before it.
  ProcessResult both = convertTogether({c.mode}, "1\n IIII \n3\n");
  EXPECT_EQ(both.out,
            "I\n" + (c.reported ? "roman-convert: line 2: " + message : "") + (c.out + 2));
}

// What is converted goes out before a message, the part of a line before
// the invalid value too; when it cannot, the write error follows the
// message and the command stops there.
TEST(ConvertCommandTest, MessagesFollowTheOutputBeforeThem) {
  const std::string message =
      "roman-convert: line 1: 'IIII': not in canonical form; 4 is written IV\n";
  ProcessResult line = convertTogether({"-f", "1,2"}, "XII IIII\n");
  EXPECT_EQ(line.out, "12 " + message + "IIII\n");
  ProcessResult abort = convertTogether({"-f", "1,2", "--invalid=abort"}, "XII IIII\n");
  EXPECT_EQ(abort.out, "12 " + message);

  ProcessResult full =
      runProcess({ROMAN_CONVERT_EXE}, writeTempFile("full.txt", "12\nIIII\nVV\n"), "/dev/full");
  EXPECT_EQ(full.err,
            "roman-convert: line 2: 'IIII': not in canonical form; 4 is written IV\n"
            "roman-convert: write error: No space left on device\n");
  EXPECT_EQ(exitStatus(full), 1);
}

INSTANTIATE_TEST_SUITE_P(Modes, InvalidModeCommandTest,
                         testing::Values(ModeCase{"--invalid=fail", "I\n IIII \nIII\n", true, 1},
                                         ModeCase{"--invalid=abort", "I\n", true, 1},
                                         ModeCase{"--invalid=warn", "I\n IIII \nIII\n", true, 0},
                                         ModeCase{"--invalid=ignore", "I\n IIII \nIII\n", false, 0},
                                         ModeCase{"--invalid=w", "I\n IIII \nIII\n", true, 0},
                                         ModeCase{"--invalid=ig", "I\n IIII \nIII\n", false, 0}));

struct UsageCase {
  std::vector<std::string> args;
  std::string message;  // the first lines on standard error
};

void PrintTo(const UsageCase &c, std::ostream *os) {
  for (const std::string &arg : c.args) *os << testing::PrintToString(arg) << ' ';
}

class UsageErrorTest : public testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrorTest, ExitsTwoWithAHint) {
  ProcessResult run = convert(GetParam().args);
  EXPECT_EQ(exitStatus(run), 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.substr(0, GetParam().message.size() + 1), GetParam().message + "\n");
  EXPECT_NE(run.err.find("Try 'roman-convert --help' for more information.\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Options, UsageErrorTest,
    testing::Values(
        UsageCase{
            {"--bogus"},
            "roman-convert: unrecognized option '--bogus'"
},
        UsageCase{{"-x"}, "roman-convert: invalid option -- 'x'"},
        UsageCase{{"-5"}, "roman-convert: invalid option -- '5'"},
        UsageCase{{"--lower=yes"}, "roman-convert: option '--lower' doesn't allow an argument"},
        UsageCase{{"-f"}, "roman-convert: option requires an argument -- 'f'"},
        UsageCase{{"--field"}, "roman-convert: option '--field' requires an argument"},
        UsageCase{{"-f", "0"}, "roman-convert: fields are numbered from 1"},
        UsageCase{{"-f", "18446744073709551616"},
                  "roman-convert: field number '18446744073709551616' is too large"},
        UsageCase{{"--header=0"}, "roman-convert: invalid header value '0'"},
        UsageCase{{"--header=x"}, "roman-convert: invalid header value 'x'"},
        UsageCase{{"-u"}, "roman-convert: invalid option -- 'u'"},
        UsageCase{{"--h"},
                  "roman-convert: option '--h' is ambiguous; possibilities: '--header' '--help'"},
        UsageCase{
            {"--v"},
            "roman-convert: option '--v' is ambiguous; possibilities: '--vinculum' '--version'"},
        UsageCase{{"--invalid="}, "roman-convert: invalid argument '' for '--invalid'"},
        UsageCase{{"-f", "+2"}, "roman-convert: invalid field value '+2'"},
        UsageCase{{"-f", "a"}, "roman-convert: invalid field value 'a'"},
        UsageCase{{"-f", "2,x-3"}, "roman-convert: invalid field value 'x'"},
        UsageCase{{"-f", "3-1"}, "roman-convert: invalid decreasing range '3-1'"},
        UsageCase{{"-f", "1,0-2"}, "roman-convert: fields are numbered from 1"},
        UsageCase{{"-f", "1,,2"}, "roman-convert: empty field in the list '1,,2'"},
        UsageCase{{"-f", "1,"}, "roman-convert: empty field in the list '1,'"},
        UsageCase{{"-f", "1-2-3"}, "roman-convert: invalid field range '1-2-3'"},
        UsageCase{{"-d", ",,"}, "roman-convert: the delimiter must be one character"},
        UsageCase{{"-d", ""}, "roman-convert: the delimiter must be one character"},
        UsageCase{{"-d", "§§"}, "roman-convert: the delimiter must be one character"},
        UsageCase{{"-d", "\xc2\x41"}, "roman-convert: the delimiter must be one character"},
        UsageCase{{"-d", "\xc0\xa7"}, "roman-convert: the delimiter must be one character"},
        UsageCase{{"-d", "\xe0\x82\x82"}, "roman-convert: the delimiter must be one character"},
        UsageCase{{"-d", "\xed\xa0\x80"}, "roman-convert: the delimiter must be one character"},
        UsageCase{{"-d", "\xf4\x90\x80\x80"}, "roman-convert: the delimiter must be one character"},
        UsageCase{{"-d", "\xf0\x80\xa0\x80"}, "roman-convert: the delimiter must be one character"},
        UsageCase{{"-d", "\xc2\xa7\xa7"}, "roman-convert: the delimiter must be one character"},
        UsageCase{{"-f", "1", "-f", "2"}, "roman-convert: only one list of fields may be given"},
        UsageCase{{"-f1", "--field=1"}, "roman-convert: only one list of fields may be given"},
        UsageCase{{"--invalid=bogus"},
                  "roman-convert: invalid argument 'bogus' for '--invalid'\n"
                  "Valid arguments are: 'fail', 'abort', 'warn', 'ignore'"},
        UsageCase{{"--to=arabic"},
                  "roman-convert: invalid argument 'arabic' for '--to'\n"
                  "Valid arguments are: 'roman', 'decimal'"},
        UsageCase{{"--to"}, "roman-convert: option '--to' requires an argument"},
        UsageCase{{"--l"},
                  "roman-convert: option '--l' is ambiguous; possibilities: '--lenient' '--lower'"},
        UsageCase{{"--lenient=yes"},
                  "roman-convert: option '--lenient' doesn't allow an argument"}));

// The message for an option that only shapes the numerals written, given
// under --words, which writes none unless the last --to is roman.
std::string writesNoNumeral(const std::string &option) {
  return "roman-convert: '" + option +
         "' shapes the numerals written, but --words writes numerals only with --to=roman: add "
         "--to=roman";
}

INSTANTIATE_TEST_SUITE_P(WordsWriteNoNumeral, UsageErrorTest,
                         testing::Values(
                             UsageCase{
                                 {"-w", "-l"},
                                 writesNoNumeral("--lower")
},
                             UsageCase{{"--unicode", "--words"}, writesNoNumeral("--unicode")},
                             UsageCase{{"-wl", "--to=decimal"}, writesNoNumeral("--lower")},
                             UsageCase{{"-w", "-l", "--to=roman", "--to=d"},
                                       writesNoNumeral("--lower")},
                             // The first of them given is named.
                             UsageCase{{"-w", "--uni", "-l", "XIV"}, writesNoNumeral("--unicode")},
                             UsageCase{{"-lw", "--unicode", "-"}, writesNoNumeral("--lower")}));

TEST(ConvertCommandTest, HelpAndVersionGoToStandardOutput) {
  ProcessResult help = convert({"--help", "--bogus-after-help-is-never-read"});
  EXPECT_EQ(exitStatus(help), 0);
  EXPECT_EQ(help.out.rfind("Usage: roman-convert [OPTION]... [VALUE]...\n", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");
  // Letters after -h in its group are never read, as options after it are not.
  for (const char *group : {"-h", "-hf", "-lh"}) {
    ProcessResult grouped = convert({group});
    EXPECT_EQ(grouped.out, help.out) << group;
    EXPECT_EQ(exitStatus(grouped), 0) << group;
  }

  ProcessResult version = convert({"--version"});
  EXPECT_EQ(exitStatus(version), 0);
  // As the GNU coding standards lay it out: the name, the package and the
  // version, then the copyright and the licence.
  EXPECT_EQ(version.out,
            "roman-convert (roman) 1.0.0\n"
            "Copyright (c) 2026 The roman developers\n"
            "License MIT: <https://opensource.org/licenses/MIT>.\n"
            "This is free software: you are free to change and redistribute it.\n"
            "There is NO WARRANTY, to the extent permitted by law.\n");
}

// --help lists each option once, in the table's order, as these lines.
TEST(OptionTableTest, HelpListsEachRow) {
  const std::string help = convert({"--help"}).out;
  const char *const lines[] = {
      "  -f, --field=FIELDS     convert these fields of each line (counting from 1)\n",
      "  -d, --delimiter=C      split fields at the character C, not at blanks\n",
      "  -w, --words            convert the numerals that stand as words in the text\n",
      "      --header[=N]       copy the first N lines of standard input unchanged\n",
      "      --invalid=MODE     on an invalid value: fail (the default), abort,\n",
      "      --to=MODE          write every valid value in one form, MODE roman or\n",
      "      --lenient          also read numerals that are not canonical, as\n",
      "  -l, --lower            write numerals in lowercase\n",
      "      --unicode          write numerals as Unicode Roman numeral characters\n",
      "      --vinculum         convert numbers up to 3999999, a bar (U+0305) after\n",
      "  -z, --zero-terminated  records end with a NUL, not a newline\n",
      "  -h, --help             display this help and exit\n",
      "      --version          output version information and exit\n",
  };
  size_t at = 0;
  for (const char *line : lines) {
    size_t found = help.find(std::string("\n") + line, at);
    ASSERT_NE(found, std::string::npos) << line;
    at = found + 1;
  }
  // What --words and --to write, in full.
  const std::string indent(27, ' ');
  const std::string entries[] = {
      "  -w, --words            convert the numerals that stand as words in the text\n" + indent +
          "to numbers (with --to=roman, numbers to numerals)\n",
      "      --to=MODE          write every valid value in one form, MODE roman or\n" + indent +
          "decimal, rather than in the other form; under\n" + indent +
          "--words decimal is the default\n",
  };
  for (const std::string &entry : entries) {
    EXPECT_NE(help.find("\n" + entry), std::string::npos) << entry;
  }
  // And no option besides them.
  size_t options = 0;
  for (size_t line = help.find("\n  -"); line != std::string::npos;
       line = help.find("\n  -", line + 1)) {
    options++;
  }
  for (size_t line = help.find("\n      --"); line != std::string::npos;
       line = help.find("\n      --", line + 1)) {
    options++;
  }
  EXPECT_EQ(options, std::size(lines));
}

// The columns a line of text takes on a terminal: one for each character but
// a bar (U+0305, COMBINING OVERLINE), which takes none.
size_t columns(const std::string &line) {
  size_t count = 0;
  for (size_t at = 0; at < line.size(); at++) {
    if (line.compare(at, 2, "\xcc\x85") == 0) {
      at++;
    } else if ((static_cast<unsigned char>(line[at]) & 0xC0) != 0x80) {
      count++;
    }
  }
  return count;
}

TEST(OptionTableTest, HelpFitsIn80Columns) {
  ASSERT_EQ(columns("4000 is I\u0305V\u0305, \u2163"), 13u);
  std::istringstream help(convert({"--help"}).out);
  size_t lines = 0;
  for (std::string line; std::getline(help, line); lines++) {
    EXPECT_LE(columns(line), 80u) << line;
  }
  EXPECT_GT(lines, std::size(romanconvert::kOptionRows));
}

struct ParseCase {
  std::vector<std::string> args;
  Options expected;
  std::vector<std::string> values;
};

Options with(void (*set)(Options &)) {
  Options options;
  set(options);
  return options;
}

bool sameFields(const Options &a, const Options &b) {
  if (a.fields.size() != b.fields.size()) return false;
  for (size_t k = 0; k < a.fields.size(); k++) {
    if (a.fields[k].first != b.fields[k].first || a.fields[k].last != b.fields[k].last)
      return false;
  }
  return true;
}

bool sameOptions(const Options &a, const Options &b) {
  return a.lower == b.lower && a.unicode == b.unicode && sameFields(a, b) &&
         a.delimiter == b.delimiter && a.header == b.header && a.invalid == b.invalid &&
         a.vinculum == b.vinculum && a.to == b.to && a.lenient == b.lenient &&
         a.zeroTerminated == b.zeroTerminated;
}

romanconvert::Command parse(const std::vector<std::string> &args) {
  std::vector<const char *> argv = {"roman-convert"};
  for (const std::string &arg : args) argv.push_back(arg.c_str());
  return romanconvert::parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// Each option sets its own setting and no other, by its long name, an
// abbreviation of it and its letter.
TEST(OptionTableTest, EachOptionSetsItsOwnSetting) {
  const Options field2 = with([](Options &o) { o.fields.push_back({2, 2}); });
  const Options fieldMax = with([](Options &o) { o.fields.push_back({SIZE_MAX, SIZE_MAX}); });
  const Options comma = with([](Options &o) { o.delimiter = ","; });
  const Options latin1 = with([](Options &o) { o.delimiter = "\xa7"; });
  const Options section = with([](Options &o) { o.delimiter = "§"; });
  const Options arrow = with([](Options &o) { o.delimiter = "→"; });
  const Options smile = with([](Options &o) { o.delimiter = "🙂"; });
  const Options lower = with([](Options &o) { o.lower = true; });
  const Options unicode = with([](Options &o) { o.unicode = true; });
  const Options header1 = with([](Options &o) { o.header = 1; });
  const Options header3 = with([](Options &o) { o.header = 3; });
  const Options abort = with([](Options &o) { o.invalid = InvalidMode::Abort; });
  const Options warn = with([](Options &o) { o.invalid = InvalidMode::Warn; });
  const Options ignore = with([](Options &o) { o.invalid = InvalidMode::Ignore; });
  const Options toRoman = with([](Options &o) { o.to = romanconvert::ToMode::Roman; });
  const Options toDecimal = with([](Options &o) { o.to = romanconvert::ToMode::Decimal; });
  const Options lenient = with([](Options &o) { o.lenient = true; });
  const Options zero = with([](Options &o) { o.zeroTerminated = true; });
  const std::vector<ParseCase> cases = {
      {{"--field=2"},                  field2,    {}         },
      {{"--fi", "2"},                  field2,    {}         },
      {{"-f2"},                        field2,    {}         },
      {{"-f", "2"},                    field2,    {}         },
      {{"-f", "18446744073709551615"}, fieldMax,  {}         },
      {{"--delimiter=,"},              comma,     {}         },
      {{"-d,"},                        comma,     {}         },
      {{"-d\xa7"},                     latin1,    {}         },
      {{"-d", "§"},                   section,   {}         },
      {{"--delimiter=→"},            arrow,     {}         },
      {{"-d🙂"},                     smile,     {}         },
      {{"-d", "x", "-d", "→"},       arrow,     {}         },
      {{"--lower"},                    lower,     {}         },
      {{"-l"},                         lower,     {}         },
      {{"--unicode"},                  unicode,   {}         },
      {{"--u"},                        unicode,   {}         },
      {{"--header"},                   header1,   {}         },
      {{"--header", "2"},              header1,   {"2"}      },
      {{"--header=3"},                 header3,   {}         },
      {{"--invalid=abort"},            abort,     {}         },
      {{"--invalid", "warn"},          warn,      {}         },
      {{"--inv=i"},                    ignore,    {}         },
      {{"--invalid=f"},                {},        {}         },
      {{"--to=roman"},                 toRoman,   {}         },
      {{"--to", "d"},                  toDecimal, {}         },
      {{"--to=r", "--to=dec"},         toDecimal, {}         },
      {{"--len"},                      lenient,   {}         },
      {{"--zero"},                     zero,      {}         },
      {{"-z"},                         zero,      {}         },
      {{"-l", "--", "-l", "-"},        lower,     {"-l", "-"}},
  };
  for (const ParseCase &c : cases) {
    romanconvert::Command command = parse(c.args);
    EXPECT_EQ(command.error, "") << c.args[0];
    EXPECT_TRUE(sameOptions(command.options, c.expected)) << c.args[0];
    std::vector<std::string> values(command.values.begin(), command.values.end());
    EXPECT_EQ(values, c.values) << c.args[0];
  }
  EXPECT_EQ(parse({"--help"}).action, romanconvert::Action::Help);
  EXPECT_EQ(parse({"-lh"}).action, romanconvert::Action::Help);
  EXPECT_EQ(parse({"--vers"}).action, romanconvert::Action::Version);
  EXPECT_TRUE(parse({"-"}).readStdin);
  EXPECT_FALSE(parse({"-", "1"}).readStdin);
}

// The fields chosen, written back as a list: "1-2,4,9-".
std::string fieldList(const Options &options) {
  std::string list;
  for (const romanconvert::FieldRange &range : options.fields) {
    if (!list.empty()) list += ',';
    list += std::to_string(range.first);
    if (range.last == SIZE_MAX) {
      list += '-';
    } else if (range.last != range.first) {
      list += '-' + std::to_string(range.last);
    }
  }
  return list;
}

// A field list is sorted, and ranges that overlap or touch are joined, as
// cut reads it.
TEST(OptionTableTest, FieldListsAreSortedAndJoined) {
  const std::pair<const char *, const char *> cases[] = {
      {"2",             "2"           },
      {"5-,1,3-4,2",    "1-"          },
      {"7,-2,9-,4-5,5", "1-2,4-5,7,9-"},
      {"-",             "1-"          },
      {"3,1",           "1,3"         },
      {"2-3,4",         "2-4"         },
  };
  for (const auto &[list, expected] : cases) {
    romanconvert::Command command = parse({"-f", list});
    EXPECT_EQ(command.error, "") << list;
    EXPECT_EQ(fieldList(command.options), expected) << list;
  }
  // A second list is refused, not one of the two dropped.
  EXPECT_EQ(parse({"-f", "2", "-f", "3"}).action, romanconvert::Action::UsageError);
}

TEST(ConvertCommandTest, HeaderLinesAreCopiedAndCounted) {
  ProcessResult run = convert({"--header", "-d", ",", "-f", "2"}, "name,year\nx,1643\ny,IIII\n");
  EXPECT_EQ(run.out, "name,year\nx,MDCXLIII\ny,IIII\n");
  EXPECT_EQ(run.err, "roman-convert: line 3: 'IIII': not in canonical form; 4 is written IV\n");
  EXPECT_EQ(exitStatus(run), 1);
  EXPECT_EQ(convert({"--header=2"}, "a\nb\n5\n").out, "a\nb\nV\n");
}

TEST(ConvertCommandTest, UnicodeWritesTheNumeralCharacters) {
  ProcessResult run = convert({"--unicode", "1998", "0", "ⅯⅭⅯⅩⅭⅤⅠⅠⅠ"});
  EXPECT_EQ(run.out, "ⅯⅭⅯⅩⅭⅤⅠⅠⅠ\nZERO\n1998\n");
  EXPECT_EQ(convert({"--unicode", "-l"}, "4\n").out, "ⅰⅴ\n");
}

// The vinculum with the other options: case, Unicode, a field and a mode.
TEST(ConvertCommandTest, VinculumCombinesWithTheOtherOptions) {
  ProcessResult plain = convert({"--vinculum", "4000", "I̅V̅", "4000000"});
  EXPECT_EQ(plain.out, "I̅V̅\n4000\n4000000\n");
  EXPECT_EQ(plain.err, "roman-convert: '4000000': out of range (0 to 3999999)\n");
  EXPECT_EQ(exitStatus(plain), 1);

  ProcessResult all =
      convert({"--vinculum", "-l", "--unicode", "-d", ",", "-f", "2", "--invalid=warn"},
              "a,4000\nb,MMMM\nc,ⅰ̅ⅴ̅\n");
  EXPECT_EQ(all.out, "a,ⅰ̅ⅴ̅\nb,MMMM\nc,4000\n");
  EXPECT_EQ(all.err, "roman-convert: line 2: 'MMMM': not in canonical form; 4000 is written ⅰ̅ⅴ̅\n");
  EXPECT_EQ(exitStatus(all), 0);

  ProcessResult without = convert({"I̅V̅"});
  EXPECT_EQ(without.err, "roman-convert: 'I̅V̅': out of range (0 to 3999)\n");
}

// Field numbers go as far as size_t does, as in cut.
// Under --words numerals become numbers, as with --to=decimal, and numbers
// become numerals only with --to=roman, the last --to counting; then the
// options that shape numerals apply. Values still become the other form.
TEST(WordsCommandTest, NumbersBecomeNumeralsOnlyWithToRoman) {
  const std::string text = "Louis XIV died in 1715.\nsee XII and 60\n";
  const std::string numbers = "Louis 14 died in 1715.\nsee 12 and 60\n";
  const std::string numerals = "Louis XIV died in MDCCXV.\nsee XII and LX\n";
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"-w"},                                     numbers                                      },
      {{"--words", "--to=decimal"},                numbers                                      },
      {{"-w", "--to=roman", "--to=decimal"},       numbers                                      },
      {{"-w", "--lenient", "--vinculum"},          numbers                                      },
      {{"-w", "--to=roman"},                       numerals                                     },
      {{"-w", "--to=decimal", "--to=r"},           numerals                                     },
      {{"-l", "--to=decimal", "-w", "--to=roman"}, "Louis xiv died in mdccxv.\nsee xii and lx\n"},
      {{"-w", "--to=roman", "--unicode"},
       "Louis \u2169\u2160\u2164 died in \u216f\u216e\u216d\u216d\u2169\u2164.\nsee "
       "\u2169\u2160\u2160 and \u216c\u2169\n"                                                  },
  };
  for (const auto &[args, out] : cases) {
    ProcessResult run = convert(args, text);
    EXPECT_EQ(run.out, out) << testing::PrintToString(args);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(exitStatus(run), 0);
  }
  // Values each become the other form, and -l shapes them.
  EXPECT_EQ(convert({}, "1998\nMCMXCVIII\n").out, "MCMXCVIII\n1998\n");
  EXPECT_EQ(convert({"-l", "1998", "MCMXCVIII"}).out, "mcmxcviii\n1998\n");
}

// Under --words a word longer than 65536 bytes is no value: it is copied
// through with no message and exit status 0, whatever --invalid says, in a
// line and in a VALUE.
TEST(WordsCommandTest, AWordPastTheBoundIsCopiedInEveryMode) {
  const std::string text = "XII " + std::string(70000, 'M') + " XIV";
  const std::string out = "12 " + std::string(70000, 'M') + " 14\n";
  for (const char *mode : {"--invalid=fail", "--invalid=abort", "--invalid=warn", "--invalid=i"}) {
    ProcessResult line = convert({"-w", mode}, text + "\n");
    EXPECT_TRUE(line.out == out) << mode;
    EXPECT_EQ(line.err, "") << mode;
    EXPECT_EQ(exitStatus(line), 0) << mode;
    ProcessResult argument = convert({"-w", mode, text, "XIV"});
    EXPECT_TRUE(argument.out == out + "14\n") << mode;
    EXPECT_EQ(argument.err, "") << mode;
    EXPECT_EQ(exitStatus(argument), 0) << mode;
  }
}

// An argument as a shell reads it: as it is when it holds nothing a shell
// would take otherwise, else in single quotes, with each byte that is no
// printable character as $'\xNN' (each one a terminal could act on).
TEST(ShellQuoteTest, QuotesWhatAShellWouldReadOtherwise) {
  const struct {
    std::string text;
    std::string word;    // as shellQuoted writes it when needed
    std::string always;  // and quoted always
  } cases[] = {
      {"book.txt",                    "book.txt",                      "'book.txt'"               },
      {"-d",                          "-d",                            "'-d'"                     },
      {"a,b:c=d@e%f+g/h_i.j9",        "a,b:c=d@e%f+g/h_i.j9",          "'a,b:c=d@e%f+g/h_i.j9'"   },
      {"my book.txt",                 "'my book.txt'",                 "'my book.txt'"            },
      {"",                            "''",                            "''"                       },
      {"it's",                        "'it'\\''s'",                    "'it'\\''s'"               },
      {"'",                           "\\'",                           "\\'"                      },
      {"$HOME*?~[a]\\\"`;&|<>(){}#!", "'$HOME*?~[a]\\\"`;&|<>(){}#!'",
       "'$HOME*?~[a]\\\"`;&|<>(){}#!'"                                                            },
      {"caf\u00e9 \u2167",            "'caf\u00e9 \u2167'",            "'caf\u00e9 \u2167'"       },
      {"new\nline",                   "'new'$'\\x0a''line'",           "'new'$'\\x0a''line'"      },
      {"\t\x1b[31m",                  "$'\\x09\\x1b''[31m'",           "$'\\x09\\x1b''[31m'"      },
 // Bytes that begin no character, and the C1 controls, are escaped.
      {"a\xff\xc2",                   "'a'$'\\xff\\xc2'",              "'a'$'\\xff\\xc2'"         },
      {"\xc2\x9b"
       "2J\x7f",               "$'\\xc2\\x9b''2J'$'\\x7f'",     "$'\\xc2\\x9b''2J'$'\\x7f'"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(romanconvert::shellQuoted(c.text), c.word) << testing::PrintToString(c.text);
    EXPECT_EQ(romanconvert::shellQuoted(c.text, true), c.always) << testing::PrintToString(c.text);
  }
}

// roman-convert run with args in dir, standard error after standard output
// (together, 2>&1) or apart.
ProcessResult convertIn(const std::string &dir, const std::vector<std::string> &args,
                        bool together = false) {
  std::vector<std::string> argv = {
      "/bin/sh", "-c",
      std::string("cd \"$1\" && shift && exec \"$0\" \"$@\"") + (together ? " 2>&1" : ""),
      ROMAN_CONVERT_EXE, dir};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProcess(argv);
}

struct FileValueCase {
  std::vector<std::string> args;
  std::string out;
  std::string err;
  int status;
  std::string rerun;  // what the command the note shows writes, the file holding "XIV"
};

void PrintTo(const FileValueCase &c, std::ostream *os) { *os << testing::PrintToString(c.args); }

// A folder of files named as a user might name them, each holding a line
// "XIV", and a folder, made once.
const std::string &fileFolder() {
  static const std::string dir = [] {
    std::string path = tempPath("file_values");
    const std::string make =
        "rm -rf \"$0\" && mkdir \"$0\" && cd \"$0\" && mkdir chapters && "
        "for f in book.txt 'my book.txt' \"it's.txt\" XIV \"$1\"; do echo XIV >\"$f\"; done";
    ProcessResult made = runProcess({"/bin/sh", "-c", make, path, "new\nline"});
    EXPECT_EQ(exitStatus(made), 0) << made.err;
    return path;
  }();
  return dir;
}

class FileValueTest : public testing::TestWithParam<FileValueCase> {};

const char kReadFromStdin[] = " is a file; files are read from standard input: ";

// The note for a file: its name as the note quotes it, and what the command
// it shows has after "roman-convert".
std::string noted(const std::string &name, const std::string &command) {
  return "roman-convert: " + name + kReadFromStdin + "roman-convert" + command + "\n";
}

// A VALUE that converts nothing and names a file (a user's slip for
// `roman-convert -w < book.txt`) is followed by a note that shows how to read
// it, after the output before it, in every mode; the output and the exit
// status are as they were. The command shown, run by a shell, reads the file.
TEST_P(FileValueTest, IsNotedAfterItsOutput) {
  const FileValueCase &c = GetParam();
  ProcessResult run = convertIn(fileFolder(), c.args);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
  EXPECT_EQ(exitStatus(run), c.status);
  size_t at = c.err.find(kReadFromStdin);
  if (at == std::string::npos) return;
  at += std::strlen(kReadFromStdin);
  const std::string command = c.err.substr(at, c.err.find('\n', at) - at);
  ProcessResult again =
      runProcess({"/bin/bash", "-c", "cd \"$1\" && PATH=\"${0%/*}:$PATH\" && " + command + " 2>&1",
                  ROMAN_CONVERT_EXE, fileFolder()});
  EXPECT_EQ(again.out, c.rerun) << command;
}

const std::string kNotAValue = "roman-convert: 'book.txt': not a number or Roman numeral\n";

INSTANTIATE_TEST_SUITE_P(
    Files, FileValueTest,
    testing::Values(
        FileValueCase{
            {"-w", "book.txt"},
            "book.txt\n", noted("'book.txt'", " -w < book.txt"), 0, "14\n"
},
        FileValueCase{
            {"book.txt"}, "book.txt\n", kNotAValue + noted("'book.txt'", " < book.txt"), 1, "14\n"},
        FileValueCase{{"--invalid=ignore", "book.txt"},
                      "book.txt\n",
                      noted("'book.txt'", " --invalid=ignore < book.txt"),
                      0,
                      "14\n"},
        FileValueCase{{"--invalid=abort", "book.txt", "12"},
                      "",
                      kNotAValue + noted("'book.txt'", " --invalid=abort < book.txt"),
                      1,
                      "14\n"},
        // Each option given is shown, with its argument; other values are not.
        FileValueCase{{"-f", "2", "a 12", "book.txt"},
                      "a XII\nbook.txt\n",
                      noted("'book.txt'", " -f 2 < book.txt"),
                      0,
                      "XIV\n"},
        FileValueCase{{"-w", "-d", " ", "--", "my book.txt", "XII"},
                      "my book.txt\n12\n",
                      noted("'my book.txt'", " -w -d ' ' < 'my book.txt'"),
                      0,
                      "14\n"},
        FileValueCase{{"-w", "it's.txt"},
                      "it's.txt\n",
                      noted("'it'\\''s.txt'", " -w < 'it'\\''s.txt'"),
                      0,
                      "14\n"},
        FileValueCase{{"-w", "new\nline"},
                      "new\nline\n",
                      noted("'new'$'\\x0a''line'", " -w < 'new'$'\\x0a''line'"),
                      0,
                      "14\n"},
        // No note: a VALUE that converts, though it names a file (even to
        // itself); a folder; no file.
        FileValueCase{{"XIV"}, "14\n", "", 0, ""},
        FileValueCase{{"-w", "--to=roman", "XIV"}, "XIV\n", "", 0, ""},
        FileValueCase{{"-w", "chapters", "missing.txt"}, "chapters\nmissing.txt\n", "", 0, ""}));

// Each note comes right after its VALUE's output, before the next VALUE's.
TEST(FileValueOrderTest, NotesFollowTheirValues) {
  ProcessResult run =
      convertIn(fileFolder(), {"-w", "Louis XIV", "book.txt", "my book.txt", "see XII"}, true);
  EXPECT_EQ(run.out, "Louis 14\nbook.txt\n" + noted("'book.txt'", " -w < book.txt") +
                         "my book.txt\n" + noted("'my book.txt'", " -w < 'my book.txt'") +
                         "see 12\n");
  EXPECT_EQ(exitStatus(run), 0);
}

TEST(ConvertCommandTest, AFieldBeyondTheLineIsNoError) {
  ProcessResult run = convert({"-f", "1000000000", "a b", "12"});
  EXPECT_EQ(run.out, "a b\n12\n");
  EXPECT_EQ(exitStatus(run), 0);
}

TEST(ConvertCommandTest, AReadErrorIsReportedWithExitOne) {
  ProcessResult directory = runProcess({ROMAN_CONVERT_EXE}, "/");
  EXPECT_EQ(directory.err, "roman-convert: read error: Is a directory\n");
  EXPECT_EQ(exitStatus(directory), 1);
  ProcessResult closed = runProcess({"/bin/sh", "-c", "exec \"$0\" <&-", ROMAN_CONVERT_EXE});
  EXPECT_EQ(closed.err, "roman-convert: read error: Bad file descriptor\n");
  EXPECT_EQ(exitStatus(closed), 1);
}

TEST(ConvertCommandTest, ReportsAFailedWriteAndExitsOne) {
  ProcessResult run = runProcess({ROMAN_CONVERT_EXE, "12"}, "", "/dev/full");
  EXPECT_EQ(exitStatus(run), 1);
  EXPECT_EQ(run.err, "roman-convert: write error: No space left on device\n");
}

// Case mapping is ASCII's: a Turkish locale does not make 'i' something else.
TEST(ConvertCommandTest, CaseIgnoresTheLocale) {
  ProcessResult run = convert({"i", "mix", "4"}, "", {"LC_ALL=tr_TR.UTF-8", "LANG=tr_TR.UTF-8"});
  EXPECT_EQ(run.out, "1\n1009\nIV\n");
  EXPECT_EQ(exitStatus(run), 0);
}

// On a device without the Unicode characters, as on an ASCII terminal, the
// manual page still shows the bars that make 5000 of V.
TEST(ManualPageTest, ShowsBarsOnAnAsciiDevice) {
  ProcessResult run =
      runProcess({"/bin/sh", "-c", "groff -man -Tascii \"$0\" | col -b", ROMAN_CONVERT_MAN}, "", "",
                 {"LC_ALL=C"});
  ASSERT_EQ(exitStatus(run), 0) << run.err;
  EXPECT_NE(run.out.find("I(bar)V(bar)CMXCIX"), std::string::npos);
  EXPECT_NE(run.out.find("$ roman-convert --vinculum 5000 1000000"), std::string::npos);
  EXPECT_NE(run.out.find("\n       V(bar)\n       M(bar)\n"), std::string::npos);
}

// One line of size bytes of M and no newline, as a 1 GiB one would come.
ProcessResult convertHugeLine(size_t size) {
  std::string path = tempPath("huge_line.txt");
  {
    std::ofstream file(path, std::ios::binary);
    std::string block(1 << 20, 'M');
    for (size_t written = 0; written < size; written += block.size()) file << block;
  }
  ProcessResult run = runProcess({ROMAN_CONVERT_EXE}, path, "/dev/null");
  std::remove(path.c_str());
  return run;
}

TEST(ConvertCommandTest, StreamsAHugeLineInBoundedMemory) {
#ifdef ROMAN_SANITIZE
  GTEST_SKIP() << "the sanitizers' own memory use hides the program's";
#endif
  // A child's peak counts the memory of the process that spawned it, up to
  // its exec: a run that reads nothing shows what that is.
  const long idle = runProcess({ROMAN_CONVERT_EXE, "--version"}, "", "/dev/null").maxRssKiB;
  ProcessResult small = convertHugeLine(1 << 20);
  ProcessResult huge = convertHugeLine(256 << 20);
  const std::string message =
      "roman-convert: line 1: '" + std::string(40, 'M') + "...': longer than 65536 bytes\n";
  EXPECT_EQ(exitStatus(huge), 1);
  EXPECT_EQ(huge.err, message);
  EXPECT_EQ(small.err, message);
  EXPECT_LE(huge.maxRssKiB, small.maxRssKiB + 1024)
      << "peak RSS " << small.maxRssKiB << " KiB for 1 MiB, " << huge.maxRssKiB
      << " KiB for 256 MiB";
  EXPECT_LT(huge.maxRssKiB, idle + 4 * 1024) << "peak RSS " << idle << " KiB reading nothing";
}

// A long line goes through with no file made anywhere, $TMPDIR included.
TEST(ConvertCommandTest, MakesNoTemporaryFile) {
  const std::string dir = tempPath("tmpdir");
  ASSERT_EQ(runProcess({"/bin/sh", "-c", "rm -rf \"$0\" && mkdir \"$0\"", dir}).status, 0);
  const std::string blanks(3 << 20, ' ');
  const std::string rest(3 << 20, 'x');
  ProcessResult run = convert({"-f", "1"}, blanks + "7 " + rest + "\n", {"TMPDIR=" + dir});
  EXPECT_TRUE(run.out == blanks + "VII " + rest + "\n");
  EXPECT_EQ(exitStatus(run), 0);
  EXPECT_EQ(runProcess({"/bin/ls", "-A", dir}).out, "");
}

}  // namespace
