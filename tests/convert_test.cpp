// The conversion engine of roman-convert, in memory: values, lines, fields,
// the invalid-value modes, Unicode numerals and the verdict.

#include "convert.h"
#include "command_line.h"
#include "process.h"
#include "roman.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using romanconvert::Converter;
using romanconvert::InvalidMode;
using romanconvert::Messages;
using romanconvert::Options;
using romanconvert::Output;

struct Conversion {
  std::string out;
  std::string err;
  bool failed;
  bool stopped;
};

Conversion convertValues(const std::vector<std::string> &values, const Options &options = {}) {
  Output out;
  Output err;
  Messages messages("roman-convert", err);
  Converter converter(options, out, messages);
  for (const std::string &value : values) converter.convertArgument(value);
  return {std::string(out.text()), std::string(err.text()), converter.anyFailed(),
          converter.stopped()};
}

// Feeds input in the pieces given, as reads of a pipe would give it.
Conversion convertPieces(const std::vector<std::string_view> &pieces, const Options &options) {
  Output out;
  Output err;
  Messages messages("roman-convert", err);
  Converter converter(options, out, messages);
  for (std::string_view piece : pieces) {
    if (!converter.stopped()) converter.feed(piece);
  }
  converter.finish();
  return {std::string(out.text()), std::string(err.text()), converter.anyFailed(),
          converter.stopped()};
}

// Feeds input in chunks of at most chunk bytes.
Conversion convertInput(const std::string &input, const Options &options = {},
                        size_t chunk = std::string::npos) {
  std::vector<std::string_view> pieces;
  for (size_t at = 0; at < input.size(); at += chunk) {
    pieces.push_back(std::string_view(input).substr(at, chunk));
  }
  return convertPieces(pieces, options);
}

Options lower() {
  Options options;
  options.lower = true;
  return options;
}

Options unicode(bool lowercase = false) {
  Options options;
  options.unicode = true;
  options.lower = lowercase;
  return options;
}

// Fields n (0: none given) split at delimiter, or at blanks when it is "".
Options field(size_t n, const std::string &delimiter = "") {
  Options options;
  if (n != 0) options.fields.push_back({n, n});
  options.delimiter = delimiter;
  return options;
}

// The options of a command line, without the program's name.
Options parsed(std::vector<const char *> args) {
  args.insert(args.begin(), "roman-convert");
  return romanconvert::parseCommandLine(static_cast<int>(args.size()), args.data()).options;
}

// The fields of a list as -f takes it ("2,4-"), split at delimiter.
Options listed(const char *list, const std::string &delimiter = "") {
  Options options = parsed({"-f", list});
  options.delimiter = delimiter;
  return options;
}

Options invalidMode(InvalidMode mode) {
  Options options;
  options.invalid = mode;
  return options;
}

struct ValueCase {
  const char *value;
  const char *out;  // the line written for a valid value
  const char *err;  // the reason reported, "" for none
};

void PrintTo(const ValueCase &c, std::ostream *os) { *os << '\'' << c.value << '\''; }

class ValueTest : public testing::TestWithParam<ValueCase> {};

TEST_P(ValueTest, ConvertsOrReports) {
  const ValueCase &c = GetParam();
  Conversion run = convertValues({c.value});
  bool invalid = *c.err != '\0';
  std::string err = invalid ? std::string("roman-convert: '") + c.value + "': " + c.err + "\n" : "";
  // An invalid value is copied through as its own line.
  EXPECT_EQ(run.out, invalid ? std::string(c.value) + "\n" : c.out);
  // The same as a line of input, whole and one byte per read.
  for (size_t chunk : {std::string::npos, size_t{1}}) {
    Conversion line = convertInput(std::string(c.value) + "\n", {}, chunk);
    EXPECT_EQ(line.out, run.out) << "chunks of " << chunk;
    EXPECT_EQ(
        line.err,
        invalid ? std::string("roman-convert: line 1: '") + c.value + "': " + c.err + "\n" : "");
  }
  EXPECT_EQ(run.err, err);
  EXPECT_EQ(run.failed, *c.err != '\0');
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, ValueTest,
    testing::Values(ValueCase{"1998", "MCMXCVIII\n", ""}, ValueCase{"1", "I\n", ""},
                    ValueCase{"3888", "MMMDCCCLXXXVIII\n", ""},
                    ValueCase{"3999", "MMMCMXCIX\n", ""}, ValueCase{"0", "ZERO\n", ""},
                    ValueCase{"000", "ZERO\n", ""}, ValueCase{"0042", "XLII\n", ""},
                    ValueCase{"1000", "M\n", ""}, ValueCase{"4000", "", "out of range (0 to 3999)"},
                    ValueCase{"39990", "", "out of range (0 to 3999)"},
                    ValueCase{"00004000", "", "out of range (0 to 3999)"},
                    ValueCase{"99999999999999999999999", "", "out of range (0 to 3999)"},
                    ValueCase{"-5", "", "out of range (0 to 3999)"},
                    ValueCase{"-0", "", "out of range (0 to 3999)"}));

INSTANTIATE_TEST_SUITE_P(
    Numerals, ValueTest,
    testing::Values(
        ValueCase{"MCMXCVIII", "1998\n", ""}, ValueCase{"xiv", "14\n", ""},
        ValueCase{"McMxCvIiI", "1998\n", ""}, ValueCase{"MMMDCCCLXXXVIII", "3888\n", ""},
        ValueCase{"ZERO", "0\n", ""}, ValueCase{"zero", "0\n", ""}, ValueCase{"ZeRo", "0\n", ""},
        ValueCase{"IIII", "", "not in canonical form; 4 is written IV"},
        ValueCase{"IM", "", "not in canonical form; 999 is written CMXCIX"},
        // The lenient rule names the form of what it reads, and only that.
        ValueCase{"vx", "", "not in canonical form"}, ValueCase{"IIV", "", "not in canonical form"},
        ValueCase{"XIIX", "", "not in canonical form"},
        ValueCase{"iij", "", "not in canonical form; 3 is written III"},
        ValueCase{"xjv", "", "not a number or Roman numeral"},
        ValueCase{"MMMM", "", "not in canonical form"},
        ValueCase{"MMMIM", "", "not in canonical form; 3999 is written MMMCMXCIX"},
        ValueCase{"MMMIMI", "", "not in canonical form"},
        ValueCase{"IIIIIIIIIIIIIIIII", "", "not in canonical form; 17 is written XVII"}));

INSTANTIATE_TEST_SUITE_P(NeitherNumberNorNumeral, ValueTest,
                         testing::Values(ValueCase{"XA", "", "not a number or Roman numeral"},
                                         ValueCase{"1 2", "", "not a number or Roman numeral"},
                                         ValueCase{"X I", "", "not a number or Roman numeral"},
                                         ValueCase{"+5", "", "not a number or Roman numeral"},
                                         ValueCase{"-", "", "not a number or Roman numeral"},
                                         ValueCase{"-X", "", "not a number or Roman numeral"},
                                         ValueCase{"12abc", "", "not a number or Roman numeral"},
                                         ValueCase{"0x10", "", "not a number or Roman numeral"},
                                         ValueCase{"0ZERO", "", "not a number or Roman numeral"},
                                         ValueCase{"ZEROS", "", "not a number or Roman numeral"},
                                         ValueCase{"1e3", "", "not a number or Roman numeral"}));

TEST(ValueTest, IgnoresBlanksAroundAValue) {
  EXPECT_EQ(convertValues({" \t12\t ", "  xiv", "0 "}).out, "XII\n14\nZERO\n");
}

// A blank line of input is copied through, with no error; a blank argument
// (an unset shell variable, say) has no file that it could belong to.
TEST(ValueTest, BlankLinesStayButBlankArgumentsAreInvalid) {
  Conversion lines = convertInput("\n  \n\t\n");
  EXPECT_EQ(lines.out, "\n  \n\t\n");
  EXPECT_EQ(lines.err, "");
  EXPECT_FALSE(lines.failed);

  Conversion args = convertValues({"", "  ", "1"});
  EXPECT_EQ(args.out, "\n  \nI\n");
  EXPECT_EQ(args.err,
            "roman-convert: '': not a number or Roman numeral\n"
            "roman-convert: '': not a number or Roman numeral\n");
  EXPECT_TRUE(args.failed);
  // Also with fields, where a line would have none to convert.
  EXPECT_EQ(convertValues({""}, field(2, ",")).err,
            "roman-convert: '': not a number or Roman numeral\n");
}

TEST(ValueTest, LowerWritesEveryNumeralInLowercase) {
  Conversion run = convertValues({"1998", "0", "MCMXCVIII", "IIII"}, lower());
  EXPECT_EQ(run.out, "mcmxcviii\nzero\n1998\nIIII\n");
  EXPECT_EQ(run.err, "roman-convert: 'IIII': not in canonical form; 4 is written iv\n");
}

// Messages never carry control bytes or megabytes of the value.
TEST(ValueTest, MessagesShowTheValueSafelyAndCut) {
  Conversion run = convertValues(
      {"\x1b[31m", "X\xff", "X\x7f", std::string(41, 'A'), "  " + std::string(40, 'A') + "  "});
  EXPECT_EQ(run.err,
            "roman-convert: '\\x1b[31m': not a number or Roman numeral\n"
            "roman-convert: 'X\\xff': not a number or Roman numeral\n"
            "roman-convert: 'X\\x7f': not a number or Roman numeral\n"
            "roman-convert: '" +
                std::string(40, 'A') +
                "...': not a number or Roman numeral\n"
                "roman-convert: '" +
                std::string(40, 'A') + "': not a number or Roman numeral\n");
}

// The verdict converts exactly the non-empty texts of up to seven symbols
// that isLegal accepts, to romanToDecimal's value.
TEST(VerdictTest, AgreesWithTheRoutinesUpToSevenSymbols) {
  int disagreements = 0;
  forEachText(7, [&](const std::string &text) {
    if (text.empty()) return;
    romanconvert::Verdict verdict = romanconvert::judge({text}, {});
    bool converted = verdict.reason == romanconvert::Reason::Converted;
    bool legal = isLegal(text.c_str()) == 1;
    if (converted != legal ||
        (legal && verdict.result() != std::to_string(romanToDecimal(text.c_str())))) {
      if (++disagreements < 10) ADD_FAILURE() << '"' << text << '"';
    }
  });
  EXPECT_EQ(disagreements, 0);
}

// A fixture with blank lines, CRLF, invalid lines and no final newline, fed
// whole and in chunks of every size up to 17 bytes (so that chunks split CR
// from LF and characters from their bytes).
TEST(InputTest, ConvertsEachLineKeepingItsEnding) {
  const std::string input = readFile(ROMAN_TEST_DATA "/convert_input.txt");
  const std::string output = readFile(ROMAN_TEST_DATA "/convert_output.txt");
  const std::string messages = readFile(ROMAN_TEST_DATA "/convert_messages.txt");
  ASSERT_FALSE(input.empty());
  for (size_t chunk = 1; chunk <= 17; chunk++) {
    Conversion run = convertInput(input, {}, chunk);
    EXPECT_EQ(run.out, output) << "chunks of " << chunk;
    EXPECT_EQ(run.err, messages) << "chunks of " << chunk;
    EXPECT_TRUE(run.failed);
  }
  EXPECT_EQ(convertInput(input).out, output);
}

TEST(InputTest, ACarriageReturnWithoutLineFeedIsPartOfTheValue) {
  Conversion run = convertInput("12\r");
  EXPECT_EQ(run.out, "12\r");
  EXPECT_EQ(run.err, "roman-convert: line 1: '12\\x0d': not a number or Roman numeral\n");
  EXPECT_EQ(convertInput("\r\n\n").out, "\r\n\n");
  // A CR that ends a read is content unless LF starts the next.
  for (size_t chunk : {2, 3}) {
    Conversion inside = convertInput("1\r2\n12\r\n", {}, chunk);
    EXPECT_EQ(inside.out, "1\r2\nXII\r\n") << "chunks of " << chunk;
    EXPECT_EQ(inside.err, "roman-convert: line 1: '1\\x0d2': not a number or Roman numeral\n");
  }
}

// A field of up to bound bytes is judged, however the reads cut it; a
// longer one is invalid and copied through exactly, unless it is all blanks.
void expectJudgedUpTo(size_t bound) {
  const std::string half(bound / 2 - 1, ' ');
  const std::string longest = std::string(bound - 1, '0') + "7";
  const std::string tooLong = "0" + longest;
  const std::string padded = half + "12" + half;
  const std::string wide(bound, 'x');
  const std::string blanks(1 << 20, ' ');
  const std::string reason = "...': longer than " + std::to_string(bound) + " bytes\n";
  const std::string tooLongShown = "'" + std::string(40, '0') + reason;
  const std::string paddedShown =
      "'12" + std::string(std::min(size_t{38}, half.size() - 1), ' ') + reason;
  struct Case {
    std::string line;
    size_t field;  // 0 for the whole line
    const char *delimiter;
    std::string out;  // "" when the line is copied through
    std::string err;  // the message without "roman-convert: line 1: "
  };
  const Case cases[] = {
      {longest,                   0, "",  "VII",                             ""          },
      {tooLong,                   0, "",  "",                                tooLongShown},
      {padded,                    0, "",  "XII",                             ""          },
      {" " + padded,              0, "",  "",                                paddedShown },
      {"a," + padded + ",b",      2, ",", "a," + half + "XII" + half + ",b", ""          },
      {"a," + tooLong + ",b",     2, ",", "",                                tooLongShown},
      {"a " + tooLong + " b",     2, "",  "",                                tooLongShown},
 // The bound is the field's: other fields, and the whole line, may be longer.
      {wide + " " + wide + " 12", 3, "",  wide + " " + wide + " XII",        ""          },
      {wide + ",7",               2, ",", wide + ",VII",                     ""          },
 // Blanks are blank at any length.
      {blanks,                    0, "",  "",                                ""          },
      {"a," + blanks + "\t,b",    2, ",", "",                                ""          },
  };
  for (const Case &c : cases) {
    const std::string out = c.out.empty() ? c.line : c.out;
    const std::string err = c.err.empty() ? "" : "roman-convert: line 1: " + c.err;
    Options options = field(c.field, c.delimiter);
    options.longestField = bound;
    for (size_t chunk : {std::string::npos, size_t{4096}, bound, bound + 1, size_t{7}}) {
      Conversion run = convertInput(c.line + "\n5\n", options, chunk);
      EXPECT_TRUE(run.out == out + "\n" + (c.field == 0 ? "V" : "5") + "\n")
          << c.line.size() << "-byte line in chunks of " << chunk;
      EXPECT_EQ(run.err, err) << c.line.size() << "-byte line in chunks of " << chunk;
    }
  }
}

// The command's bound, and a small one that takes the same paths.
TEST(LongFieldTest, IsJudgedUpToTheBoundAndCopiedPastIt) {
  expectJudgedUpTo(romanconvert::kLongestField);
  expectJudgedUpTo(64);
}

// Each mode treats a field too long to judge as any other invalid value.
TEST(LongFieldTest, EachModeTreatsItAsInvalid) {
  const std::string line = std::string(70000, 'M');
  const std::string message = "'" + std::string(40, 'M') + "...': longer than 65536 bytes\n";
  for (size_t chunk : {std::string::npos, size_t{4096}}) {
    Conversion fail = convertInput("1\n" + line + "\n3\n", {}, chunk);
    EXPECT_TRUE(fail.out == "I\n" + line + "\nIII\n");
    EXPECT_EQ(fail.err, "roman-convert: line 2: " + message);
    EXPECT_TRUE(fail.failed);
    Conversion warn = convertInput(line + "\n", invalidMode(InvalidMode::Warn), chunk);
    EXPECT_EQ(warn.err, "roman-convert: line 1: " + message);
    EXPECT_FALSE(warn.failed);
    Conversion ignore = convertInput(line + "\n", invalidMode(InvalidMode::Ignore), chunk);
    EXPECT_TRUE(ignore.out == line + "\n");
    EXPECT_EQ(ignore.err, "");
    Options abort = field(2, ",");
    abort.invalid = InvalidMode::Abort;
    Conversion stop = convertInput("1,2\na,b" + line + ",3\n4,5\n", abort, chunk);
    EXPECT_EQ(stop.out, "1,II\na,");
    EXPECT_TRUE(stop.stopped);
    // A value within the first 65537 bytes stops the line before any of the
    // field is written; one after more blanks than that, after them.
    for (size_t blanks : {size_t{65536}, size_t{65537}}) {
      Conversion late = convertInput("1,2\na," + std::string(blanks, ' ') + "x,3\n", abort, chunk);
      EXPECT_TRUE(late.out == "1,II\na," + std::string(blanks == 65536 ? 0 : blanks, ' '))
          << blanks << " blanks";
    }
    // As an argument too.
    Conversion argument = convertValues({line, "3"});
    EXPECT_TRUE(argument.out == line + "\nIII\n");
    EXPECT_EQ(argument.err, "roman-convert: " + message);
  }
}

// The longest numeral, cut by a read at every offset, converts once.
TEST(LongFieldTest, TheLongestNumeralConvertsWhereverAReadCutsIt) {
  Options options;
  options.vinculum = true;
  options.unicode = true;
  char buffer[roman::max_size];
  const std::string numeral(
      buffer,
      roman::to_chars(buffer, buffer + sizeof buffer, 3888888, romanconvert::styleOf(options)).ptr);
  ASSERT_EQ(numeral.size(), roman::max_size);
  const std::string input = "1\n" + numeral + "\n2\n";
  for (size_t split = 0; split <= input.size(); split++) {
    std::string_view text = input;
    Conversion run = convertPieces({text.substr(0, split), text.substr(split)}, options);
    EXPECT_EQ(run.out, "Ⅰ\n3888888\nⅠⅠ\n") << "split at " << split;
    EXPECT_EQ(run.err, "") << "split at " << split;
  }
}

struct FieldCase {
  Options options;
  const char *line;
  const char *out;
  const char *err;  // the message, "" for none
};

void PrintTo(const FieldCase &c, std::ostream *os) { *os << '\'' << c.line << '\''; }

class FieldTest : public testing::TestWithParam<FieldCase> {};

TEST_P(FieldTest, ConvertsOnlyTheFieldAndCopiesTheRest) {
  const FieldCase &c = GetParam();
  Conversion run = convertInput(c.line, c.options);
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.err);
  Conversion bytes = convertInput(c.line, c.options, 1);
  EXPECT_EQ(bytes.out, c.out) << "one byte per read";
  EXPECT_EQ(bytes.err, c.err) << "one byte per read";
  // The same line as an argument (a blank one is refused).
  if (*c.line != '\0') {
    EXPECT_EQ(convertValues({c.line}, c.options).out, std::string(c.out) + "\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Blanks, FieldTest,
    testing::Values(
        FieldCase{field(1), "12 rest", "XII rest", ""},
        FieldCase{field(2), "Louis  XIV\t1643", "Louis  14\t1643", ""},
        FieldCase{field(3), "a  b\t\t12", "a  b\t\tXII", ""},
        FieldCase{field(1), "  12  x", "  XII  x", ""}, FieldCase{field(1), "10 x", "X x", ""},
        FieldCase{field(2), "x 2000 y", "x MM y", ""}, FieldCase{field(4), "a b 12", "a b 12", ""},
        FieldCase{field(2), "", "", ""},
        FieldCase{field(2), "a IIII b", "a IIII b",
                  "roman-convert: line 1: 'IIII': not in canonical form; 4 is written IV\n"}));

INSTANTIATE_TEST_SUITE_P(
    Delimiter, FieldTest,
    testing::Values(
        FieldCase{field(2, ","), "a,12,b", "a,XII,b", ""},
        FieldCase{field(2, ","), "a, 12 ,b", "a, XII ,b", ""},
        FieldCase{field(2, ","), "a,,b", "a,,b", ""},
        FieldCase{field(2, ","), "a,  ,b", "a,  ,b", ""},
        FieldCase{field(2, ","), ",12,", ",XII,", ""}, FieldCase{field(1, ","), "12,", "XII,", ""},
        FieldCase{field(3, ","), "a,b,xiv", "a,b,14", ""},
        FieldCase{field(3, ","), "a,b,", "a,b,", ""}, FieldCase{field(3, ","), "a,b", "a,b", ""},
        FieldCase{field(0, ":"), "xiv:a", "14:a", ""},
        // Field 1 when none is given, with the blanks around its value.
        FieldCase{field(0, ","), " 7 ,x", " VII ,x", ""},
        FieldCase{field(0, ","), "  ,V", "  ,V", ""},
        FieldCase{field(2, " "), "a  12", "a  12", ""},
        // A byte of 0x80 and more splits as any other.
        FieldCase{parsed({"-d", "\xa7"}), "XIV\xa7MMXX", "14\xa7MMXX", ""},
        // A UTF-8 character splits only where all its bytes stand,
        // not at characters that begin as it does.
        FieldCase{parsed({"-d", "§", "-f", "2"}), "a·¨§12§b\xc2", "a·¨§XII§b\xc2", ""},
        FieldCase{parsed({"-d", "→", "-f", "1,3"}), "5→↑\xe2\x86→6", "V→↑\xe2\x86→VI", ""},
        FieldCase{parsed({"-d", "🙂", "-f", "2"}), "🙃🙂xii", "🙃🙂12", ""},
        FieldCase{field(2, ","), "a, x y ,b", "a, x y ,b",
                  "roman-convert: line 1: 'x y': not a number or Roman numeral\n"}));

// Field lists: each chosen field judged on its own, each invalid one
// reported in field order, the others still converted.
INSTANTIATE_TEST_SUITE_P(
    Lists, FieldTest,
    testing::Values(FieldCase{listed("2,4"), "1 2 3 4 5", "1 II 3 IV 5", ""},
                    FieldCase{listed("2-"), "1 2 3", "1 II III", ""},
                    FieldCase{listed("-3"), "1 2 3 4", "I II III 4", ""},
                    FieldCase{listed("4-5,1,3-4", ","), "1,2,3,4,5,6", "I,2,III,IV,V,6", ""},
                    FieldCase{listed("-", ","), "1,,x y,  4 ", "I,,x y,  IV ",
                              "roman-convert: line 1: 'x y': not a number or Roman numeral\n"},
                    FieldCase{listed("2,4"), "1 2 3", "1 II 3", ""},
                    // Ranges that overlap, or are open, hold every field they name.
                    FieldCase{listed("1-5,2"), "I II III IV V", "1 2 3 4 5", ""},
                    FieldCase{listed("1-,3"), "I II III IV V", "1 2 3 4 5", ""},
                    FieldCase{listed("-,2"), "I II III IV V", "1 2 3 4 5", ""},
                    FieldCase{
                        listed("-"), "IIII 2 VV 4", "IIII II VV IV",
                        "roman-convert: line 1: 'IIII': not in canonical form; 4 is written IV\n"
                        "roman-convert: line 1: 'VV': not in canonical form\n"}));

struct ModeCase {
  InvalidMode mode;
  const char *out;  // for the lines 1, IIII, 3, and for the same values as arguments
  bool reported;
  bool failed;
  bool stopped;
};

class InvalidModeTest : public testing::TestWithParam<ModeCase> {};

TEST_P(InvalidModeTest, DecidesOutputMessageAndStatus) {
  const ModeCase &c = GetParam();
  const std::string message = "'IIII': not in canonical form; 4 is written IV\n";

  Conversion run = convertInput("1\nIIII\n3\n", invalidMode(c.mode));
  EXPECT_EQ(run.out, c.out);
  EXPECT_EQ(run.err, c.reported ? "roman-convert: line 2: " + message : "");
  EXPECT_EQ(run.failed, c.failed);
  EXPECT_EQ(run.stopped, c.stopped);

  Conversion args = convertValues({"1", "IIII", "3"}, invalidMode(c.mode));
  EXPECT_EQ(args.out, c.out);
  EXPECT_EQ(args.err, c.reported ? "roman-convert: " + message : "");
  EXPECT_EQ(args.failed, c.failed);
  EXPECT_EQ(args.stopped, c.stopped);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, InvalidModeTest,
    testing::Values(ModeCase{InvalidMode::Fail, "I\nIIII\nIII\n", true, true, false},
                    ModeCase{InvalidMode::Abort, "I\n", true, true, true},
                    ModeCase{InvalidMode::Warn, "I\nIIII\nIII\n", true, false, false},
                    ModeCase{InvalidMode::Ignore, "I\nIIII\nIII\n", false, false, false}));

// Under abort the line is written up to the invalid value, its earlier
// fields converted, and nothing after it: no later field, no line ending.
TEST(InvalidModeTest, AbortWritesTheLineUpToTheInvalidValue) {
  Options options = listed("-", ",");
  options.invalid = InvalidMode::Abort;
  for (size_t chunk : {std::string::npos, size_t{1}}) {
    Conversion run = convertInput("1,2\n3, IIII ,5\n6\n", options, chunk);
    EXPECT_EQ(run.out, "I,II\nIII,") << "chunks of " << chunk;
    EXPECT_EQ(run.err, "roman-convert: line 2: 'IIII': not in canonical form; 4 is written IV\n");
    EXPECT_TRUE(run.stopped);
  }
  // Blanks between fields split at blanks are written; those in front of
  // the whole line's value belong to it.
  options.delimiter.clear();
  EXPECT_EQ(convertInput("XII   IIII\n", options).out, "12   ");
  options.fields.clear();
  EXPECT_EQ(convertInput("1\n IIII \n3\n", options).out, "I\n");
  EXPECT_EQ(convertValues({"1", "a IIII", "3"}, options).out, "I\n");
}

TEST(UnicodeTest, EachCharacterFoldsToItsLetters) {
  const int values[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 50, 100, 500, 1000};
  for (int k = 0; k < 32; k++) {
    const char character[] = {'\xE2', '\x85', static_cast<char>(0xA0 + k), '\0'};
    EXPECT_EQ(convertValues({character}).out, std::to_string(values[k % 16]) + "\n")
        << "U+" << std::hex << 0x2160 + k;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Unicode, ValueTest,
    testing::Values(ValueCase{"Ⅻ", "12\n", ""}, ValueCase{"ⅿⅽⅿⅹⅽⅷ", "1998\n", ""},
                    ValueCase{"ⅯⅭⅯⅩⅭⅧ", "1998\n", ""}, ValueCase{"ⅯCMXCVIII", "1998\n", ""},
                    ValueCase{"ⅩⅡ", "12\n", ""}, ValueCase{"ⅫI", "13\n", ""},
                    ValueCase{"ⅣⅠ", "", "not in canonical form"},
                    ValueCase{"ⅫⅫ", "", "not in canonical form"},
                    ValueCase{"ⅯⅯⅯⅯ", "", "not in canonical form"},
                    ValueCase{"ⅿⅰⅿ", "", "not in canonical form; 1999 is written MCMXCIX"},
                    ValueCase{"ⅯⅠⅯ", "", "not in canonical form; 1999 is written MCMXCIX"}));

TEST(UnicodeTest, MalformedOrOtherUtf8IsInvalidAndEscaped) {
  const std::vector<std::string> values = {"\xE2\x85",        "X\xE2\x85",    "\xE2\x85\xC0",
                                           "\xE2\x85\x9F",    "\xE2\x86\x90", "\xC3\x89",
                                           "\xE2\x85\xA0\xE2"};
  Conversion run = convertValues(values);
  std::string copied;
  for (const std::string &value : values) copied += value + "\n";
  EXPECT_EQ(run.out, copied);
  EXPECT_EQ(run.err,
            "roman-convert: '\\xe2\\x85': not a number or Roman numeral\n"
            "roman-convert: 'X\\xe2\\x85': not a number or Roman numeral\n"
            "roman-convert: '\\xe2\\x85\\xc0': not a number or Roman numeral\n"
            "roman-convert: '\\xe2\\x85\\x9f': not a number or Roman numeral\n"
            "roman-convert: '\\xe2\\x86\\x90': not a number or Roman numeral\n"
            "roman-convert: '\\xc3\\x89': not a number or Roman numeral\n"
            "roman-convert: 'Ⅰ\\xe2': not a number or Roman numeral\n");
}

TEST(UnicodeTest, WritesOneCharacterPerSymbol) {
  EXPECT_EQ(convertValues({"1998", "4", "3888", "0"}, unicode()).out,
            "ⅯⅭⅯⅩⅭⅤⅠⅠⅠ\nⅠⅤ\nⅯⅯⅯⅮⅭⅭⅭⅬⅩⅩⅩⅤⅠⅠⅠ\nZERO\n");
  EXPECT_EQ(convertValues({"1998", "0"}, unicode(true)).out, "ⅿⅽⅿⅹⅽⅴⅰⅰⅰ\nzero\n");
  // What it writes reads back.
  EXPECT_EQ(convertValues({"ⅯⅭⅯⅩⅭⅤⅠⅠⅠ", "ⅿⅽⅿⅹⅽⅴⅰⅰⅰ"}).out, "1998\n1998\n");
}

// The first lines of standard input are copied as they are, and counted.
TEST(HeaderTest, CopiesTheFirstLinesAndCountsThem) {
  Options options = field(2, ",");
  options.header = 2;
  Conversion run = convertInput("name,year\nIIII,12\n1,12\nb,IIII\n", options);
  EXPECT_EQ(run.out, "name,year\nIIII,12\n1,XII\nb,IIII\n");
  EXPECT_EQ(run.err, "roman-convert: line 4: 'IIII': not in canonical form; 4 is written IV\n");
  // Arguments have no header.
  EXPECT_EQ(convertValues({"a,1"}, options).out, "a,I\n");
}

// A value as long as a field may be is judged by what it is made of.
TEST(VerdictTest, ALongValueIsJudgedByItsMakeup) {
  const size_t bound = 65536;
  const std::string digits(bound, '9');
  const std::string minus = "-" + std::string(bound - 1, '9');
  const std::string symbols(bound, 'X');
  const std::string ligature = symbols.substr(3) + "\xE2\x85\xAB";
  const std::string lowByte = symbols.substr(3) + "\xE2\x85\x9F";
  const std::string letter = symbols.substr(1) + "A";
  const std::string blank = symbols.substr(2) + " X";
  const std::string ones(100, 'I');
  const std::pair<std::string, const char *> cases[] = {
      {digits,       "out of range (0 to 3999)"               },
      {minus,        "out of range (0 to 3999)"               },
      {symbols,      "not in canonical form"                  },
      {ligature,     "not in canonical form"                  },
      {lowByte,      "not a number or Roman numeral"          },
      {letter,       "not a number or Roman numeral"          },
      {blank,        "not a number or Roman numeral"          },
      {ones,         "not in canonical form; 100 is written C"},
      {digits + "9", "longer than 65536 bytes"                },
  };
  for (const auto &[value, reason] : cases) {
    Conversion run = convertInput(value + "\n", {}, 4096);
    EXPECT_TRUE(run.out == value + "\n");
    size_t colon = run.err.rfind("': ");
    EXPECT_EQ(run.err.substr(colon == std::string::npos ? 0 : colon + 3),
              std::string(reason) + "\n");
  }
}

}  // namespace

namespace {

Options vinculum(bool lowercase = false, bool unicodeNumerals = false) {
  Options options;
  options.vinculum = true;
  options.lower = lowercase;
  options.unicode = unicodeNumerals;
  return options;
}

struct StyleCase {
  bool lower;
  bool unicode;
};

void PrintTo(const StyleCase &c, std::ostream *os) {
  *os << (c.lower ? "lower" : "upper") << (c.unicode ? " unicode" : "");
}

class ConvertVinculumTest : public testing::TestWithParam<StyleCase> {};

// Every number of 0..3,999,999, one a line, becomes its numeral with bars,
// as roman::to_chars writes it in the style, and that numeral its number.
TEST_P(ConvertVinculumTest, ConvertsEveryNumberBothWays) {
  const Options options = vinculum(GetParam().lower, GetParam().unicode);
  roman::style style = roman::style::vinculum;
  if (options.lower) style |= roman::style::lower;
  if (options.unicode) style |= roman::style::unicode;
  std::string numbers;
  std::string numerals;
  char buffer[roman::max_size];
  for (int n = 0; n <= 3999999; n++) {
    numbers += std::to_string(n) + "\n";
    numerals.append(buffer, roman::to_chars(buffer, buffer + sizeof buffer, n, style).ptr);
    numerals += '\n';
  }
  Conversion there = convertInput(numbers, options, 1 << 16);
  EXPECT_TRUE(there.out == numerals);
  EXPECT_EQ(there.err, "");
  Conversion back = convertInput(numerals, options, 1 << 16);
  EXPECT_TRUE(back.out == numbers);
  EXPECT_EQ(back.err, "");
}

INSTANTIATE_TEST_SUITE_P(Styles, ConvertVinculumTest,
                         testing::Values(StyleCase{false, false}, StyleCase{true, false},
                                         StyleCase{false, true}, StyleCase{true, true}));

// A value as an argument: out for a valid one; an invalid one (message, the
// text after "roman-convert: ", not empty) is copied through. Then the same
// as a line of input, one byte per read.
void expectConvertsOrReports(const Options &options, const std::string &value,
                             const std::string &out, const std::string &message) {
  Conversion run = convertValues({value}, options);
  const bool invalid = !message.empty();
  EXPECT_EQ(run.out, invalid ? value + "\n" : out);
  EXPECT_EQ(run.err, invalid ? "roman-convert: " + message + "\n" : "");
  Conversion bytes = convertInput(value + "\n", options, 1);
  EXPECT_EQ(bytes.out, run.out) << "one byte per read";
}

struct BarCase {
  bool vinculum;
  const char *value;
  const char *out;  // the line written for a valid value
  const char *err;  // the reason reported, "" for none
};

void PrintTo(const BarCase &c, std::ostream *os) {
  *os << (c.vinculum ? "--vinculum " : "") << '\'' << c.value << '\'';
}

class BarTest : public testing::TestWithParam<BarCase> {};

// Values with bars and beyond 3999, with and without the vinculum; a
// message shows a symbol's bars as themselves, a stray bar as bytes.
TEST_P(BarTest, ConvertsOrReports) {
  const BarCase &c = GetParam();
  Options options;
  options.vinculum = c.vinculum;
  expectConvertsOrReports(options, c.value, c.out, c.err);
}

INSTANTIATE_TEST_SUITE_P(
    WithVinculum, BarTest,
    testing::Values(
        BarCase{true, "4000", "I̅V̅\n", ""}, BarCase{true, "5000", "V̅\n", ""},
        BarCase{true, "6000", "V̅I̅\n", ""}, BarCase{true, "4999", "I̅V̅CMXCIX\n", ""},
        BarCase{true, "1000000", "M̅\n", ""}, BarCase{true, "3999", "MMMCMXCIX\n", ""},
        BarCase{true, "0003999999", "M̅M̅M̅C̅M̅X̅C̅I̅X̅CMXCIX\n", ""},
        BarCase{true, "M̅M̅M̅C̅M̅X̅C̅I̅X̅CMXCIX", "3999999\n", ""}, BarCase{true, "i̅v̅", "4000\n", ""},
        BarCase{true, "Ⅰ̅Ⅴ̅", "4000\n", ""}, BarCase{true, "XIV", "14\n", ""},
        BarCase{true, "4000000", "", "'4000000': out of range (0 to 3999999)"},
        BarCase{true, "39999990", "", "'39999990': out of range (0 to 3999999)"},
        BarCase{true, "-1", "", "'-1': out of range (0 to 3999999)"},
        BarCase{true, "MMMM", "", "'MMMM': not in canonical form; 4000 is written I̅V̅"},
        BarCase{true, "I̅", "", "'I̅': not in canonical form; 1000 is written M"},
        BarCase{true, "V̅M", "", "'V̅M': not in canonical form; 6000 is written V̅I̅"},
        BarCase{true, "I̅I̅I̅", "", "'I̅I̅I̅': not in canonical form; 3000 is written MMM"},
        BarCase{true, "IX̅", "", "'IX̅': not in canonical form; 9999 is written I̅X̅CMXCIX"},
        BarCase{true, "V̅̅", "", "'V̅̅': not a number or Roman numeral"},
        BarCase{true, "M̅M̅M̅C̅M̅X̅C̅I̅X̅CMXCVIIII", "",
                "'M̅M̅M̅C̅M̅X̅C̅I̅X̅CMXCVIIII': not in canonical form; 3999999 is written "
                "M̅M̅M̅C̅M̅X̅C̅I̅X̅CMXCIX"},
        BarCase{true, "M̅M̅M̅C̅M̅X̅C̅I̅X̅CMXCVIIIII", "", "'M̅M̅M̅C̅M̅X̅C̅I̅X̅CMXCVIIIII': not in canonical form"},
        BarCase{true, "MX̅", "", "'MX̅': not in canonical form; 9000 is written I̅X̅"},
        BarCase{true, "Ⅻ̅", "", "'Ⅻ̅': not a number or Roman numeral"},
        BarCase{true, "A̅", "", "'A\\xcc\\x85': not a number or Roman numeral"},
        BarCase{true, "̅V", "", "'\\xcc\\x85V': not a number or Roman numeral"},
        BarCase{true, "V\xCC\x84", "", "'V\\xcc\\x84': not a number or Roman numeral"}));

INSTANTIATE_TEST_SUITE_P(
    WithoutVinculum, BarTest,
    testing::Values(BarCase{false, "4000", "", "'4000': out of range (0 to 3999)"},
                    BarCase{false, "I̅V̅", "", "'I̅V̅': out of range (0 to 3999)"},
                    BarCase{false, "V̅M", "", "'V̅M': not a number or Roman numeral"},
                    BarCase{false, "I̅", "", "'I̅': not a number or Roman numeral"},
                    BarCase{false, "MMMM", "", "'MMMM': not in canonical form"}));

// Cut after 40 characters, a symbol with its bar counting as one.
TEST(BarTest, MessagesCountASymbolWithItsBarAsOneCharacter) {
  std::string barred;
  for (int k = 0; k < 41; k++) barred += "M̅";
  Conversion run = convertValues({barred}, vinculum());
  EXPECT_EQ(run.err,
            "roman-convert: '" + barred.substr(0, 40 * 3) + "...': not in canonical form\n");
}

// A run of symbols as long as a field may be still names the canonical form
// of what it makes, up to 3,999,999.
TEST(BarTest, ALongRunOfSymbolsNamesItsCanonicalForm) {
  Conversion run = convertInput(std::string(65536, 'I') + "\n", vinculum(), 4096);
  EXPECT_EQ(run.err, "roman-convert: line 1: '" + std::string(40, 'I') +
                         "...': not in canonical form; 65536 is written L̅X̅V̅DXXXVI\n");
  Conversion tooMany = convertInput(std::string(65536, 'M') + "\n", vinculum(), 1 << 16);
  EXPECT_EQ(tooMany.err,
            "roman-convert: line 1: '" + std::string(40, 'M') + "...': not in canonical form\n");
}

Options to(romanconvert::ToMode mode, Options options = {}) {
  options.to = mode;
  return options;
}

Options lenient(Options options = {}) {
  options.lenient = true;
  return options;
}

const romanconvert::ToMode kToRoman = romanconvert::ToMode::Roman;
const romanconvert::ToMode kToDecimal = romanconvert::ToMode::Decimal;

struct OptionCase {
  Options options;
  const char *value;
  const char *out;  // the line written for a valid value
  const char *err;  // the reason reported, "" for none
};

void PrintTo(const OptionCase &c, std::ostream *os) {
  const romanconvert::ToMode mode = c.options.to;
  *os << (mode == kToRoman     ? "--to=roman "
          : mode == kToDecimal ? "--to=decimal "
                               : "")
      << (c.options.lenient ? "--lenient " : "") << '\'' << c.value << '\'';
}

class OptionValueTest : public testing::TestWithParam<OptionCase> {};

// A value under --to or --lenient converts or is reported, whole and one
// byte per read.
TEST_P(OptionValueTest, ConvertsOrReports) {
  const OptionCase &c = GetParam();
  expectConvertsOrReports(c.options, c.value, c.out,
                          *c.err == '\0' ? "" : "'" + std::string(c.value) + "': " + c.err);
}

// --to writes every valid value in one form, numbers and numerals alike.
INSTANTIATE_TEST_SUITE_P(ToRoman, OptionValueTest,
                         testing::Values(OptionCase{to(kToRoman), "xiv", "XIV\n", ""},
                                         OptionCase{to(kToRoman), "MCMXCVIII", "MCMXCVIII\n", ""},
                                         OptionCase{to(kToRoman), "14", "XIV\n", ""},
                                         OptionCase{to(kToRoman), "Ⅻ", "XII\n", ""},
                                         OptionCase{to(kToRoman, unicode()), "Ⅻ", "ⅩⅠⅠ\n", ""},
                                         OptionCase{to(kToRoman, lower()), "XIV", "xiv\n", ""},
                                         OptionCase{to(kToRoman), "0", "ZERO\n", ""},
                                         OptionCase{to(kToRoman), "zero", "ZERO\n", ""},
                                         OptionCase{to(kToRoman, vinculum()), "i̅v̅", "I̅V̅\n", ""},
                                         OptionCase{to(kToRoman), "4000", "",
                                                    "out of range (0 to 3999)"},
                                         OptionCase{to(kToRoman), "IIII", "",
                                                    "not in canonical form; 4 is written IV"}));

INSTANTIATE_TEST_SUITE_P(
    ToDecimal, OptionValueTest,
    testing::Values(
        OptionCase{to(kToDecimal), "MCMXCVIII", "1998\n", ""},
        OptionCase{to(kToDecimal), "1998", "1998\n", ""},
        OptionCase{to(kToDecimal), "007", "7\n", ""}, OptionCase{to(kToDecimal), "000", "0\n", ""},
        OptionCase{to(kToDecimal), "ZERO", "0\n", ""},
        // A number needs no numeral: any size is valid.
        OptionCase{to(kToDecimal), "12345", "12345\n", ""},
        OptionCase{to(kToDecimal), "0099999999999999999999", "99999999999999999999\n", ""},
        OptionCase{to(kToDecimal, lower()), "14", "14\n", ""},
        OptionCase{to(kToDecimal, unicode()), "Ⅻ", "12\n", ""},
        OptionCase{to(kToDecimal), "-5", "", "out of range (0 to 3999)"},
        OptionCase{to(kToDecimal), "+5", "", "not a number or Roman numeral"},
        OptionCase{to(kToDecimal), "IIII", "", "not in canonical form; 4 is written IV"}));

// A column that mixes the two forms comes out in one, and a second run
// changes nothing; what --to=roman writes reads back as --to=decimal reads
// the column itself.
TEST(ToTest, IsIdempotentOnAMixedColumn) {
  const std::string column =
      "year 1998\nyear MCMXCVIII\nRocky iv\nstart 0\nstart zero\nclock Ⅻ\nbond 007\n"
      "face IIII\nbig 12345\n";
  for (Options style : {Options{}, lower(), unicode(), vinculum()}) {
    style.fields = {
        {2, 2}
    };
    style.invalid = InvalidMode::Ignore;
    const Options roman = to(kToRoman, style);
    const Options decimal = to(kToDecimal, style);
    const std::string romans = convertInput(column, roman).out;
    const std::string decimals = convertInput(column, decimal).out;
    EXPECT_EQ(convertInput(romans, roman).out, romans);
    EXPECT_EQ(convertInput(decimals, decimal).out, decimals);
    EXPECT_EQ(convertInput(romans, decimal).out, decimals);
  }
  const Options roman = to(kToRoman, listed("2"));
  EXPECT_EQ(convertInput("Rocky iv\nyear 1998\n", roman).out, "Rocky IV\nyear MCMXCVIII\n");
  const Options decimal = to(kToDecimal, listed("2"));
  EXPECT_EQ(convertInput("year MCMXCVIII\nyear 1998\n", decimal).out, "year 1998\nyear 1998\n");
}

// --lenient reads the numerals of clocks and old books, and no others.
INSTANTIATE_TEST_SUITE_P(
    LenientReads, OptionValueTest,
    testing::Values(
        OptionCase{lenient(), "IIII", "4\n", ""}, OptionCase{lenient(), "VIIII", "9\n", ""},
        OptionCase{lenient(), "MDCCCCX", "1910\n", ""}, OptionCase{lenient(), "IC", "99\n", ""},
        OptionCase{lenient(), "IM", "999\n", ""}, OptionCase{lenient(), "XM", "990\n", ""},
        OptionCase{lenient(), "MIM", "1999\n", ""}, OptionCase{lenient(), "iij", "3\n", ""},
        OptionCase{lenient(), "xiiij", "14\n", ""}, OptionCase{lenient(), "VJ", "6\n", ""},
        OptionCase{lenient(), "XCIX", "99\n", ""}, OptionCase{lenient(), "IIIIII", "6\n", ""},
        OptionCase{lenient(), "MCMXCVIII", "1998\n", ""}, OptionCase{lenient(), "12", "XII\n", ""},
        OptionCase{lenient(vinculum()), "MMMM", "4000\n", ""},
        OptionCase{lenient(vinculum()), "V̅V", "5005\n", ""},
        OptionCase{lenient(vinculum()), "IV̅", "4999\n", ""},
        OptionCase{to(kToRoman, lenient()), "IIII", "IV\n", ""},
        OptionCase{to(kToRoman, lenient()), "MDCCCCX", "MCMX\n", ""},
        OptionCase{to(kToDecimal, lenient()), "xiiij", "14\n", ""}));

INSTANTIATE_TEST_SUITE_P(
    LenientRefuses, OptionValueTest,
    testing::Values(OptionCase{lenient(), "IIV", "", "not in canonical form"},
                    OptionCase{lenient(), "XIIX", "", "not in canonical form"},
                    OptionCase{lenient(), "VX", "", "not in canonical form"},
                    OptionCase{lenient(), "VV", "", "not in canonical form"},
                    OptionCase{lenient(), "IVI", "", "not in canonical form"},
                    OptionCase{lenient(), "XLXX", "", "not in canonical form"},
                    OptionCase{lenient(), "LXL", "", "not in canonical form"},
                    OptionCase{lenient(), "j", "", "not a number or Roman numeral"},
                    OptionCase{lenient(), "jv", "", "not a number or Roman numeral"},
                    OptionCase{lenient(), "ijj", "", "not a number or Roman numeral"},
                    OptionCase{lenient(), "xjv", "", "not a number or Roman numeral"},
                    OptionCase{lenient(), "MMMM", "", "out of range (0 to 3999)"},
                    OptionCase{lenient(), "I̅V̅", "", "out of range (0 to 3999)"}));

// Text with each | standing for a NUL.
std::string nuls(std::string text) {
  std::replace(text.begin(), text.end(), '|', '\0');
  return text;
}

// With -z a record ends with a NUL, in and out; a newline and a CR are
// bytes like any other, and --header, -f and -d work as on lines.
TEST(ZeroTerminatedTest, RecordsEndWithANul) {
  Options zero;
  zero.zeroTerminated = true;
  Options fields = listed("2");
  fields.zeroTerminated = true;
  Options comma = listed("2", ",");
  comma.zeroTerminated = true;
  Options header = fields;
  header.header = 1;
  const std::string notAValue = "not a number or Roman numeral\n";
  struct Case {
    Options options;
    std::string input;
    std::string out;
    std::string err;  // "" for none
  };
  const Case cases[] = {
      {zero,   nuls("12|xiv|"),       nuls("XII|14|"),        ""                                },
 // The last record, without its NUL, is written without one.
      {zero,   nuls("12|5"),          nuls("XII|V"),          ""                                },
      {zero,   "XII\n",               "XII\n",                "line 1: 'XII\\x0a': " + notAValue},
      {zero,   nuls("XII\r|"),        nuls("XII\r|"),         "line 1: 'XII\\x0d': " + notAValue},
      {zero,   nuls("1\n2|4|"),       nuls("1\n2|IV|"),       "line 1: '1\\x0a2': " + notAValue },
      {fields, nuls("a\n12 13|"),     nuls("a\n12 XIII|"),    ""                                },
      {comma,  nuls("a,12|b,xiv|"),   nuls("a,XII|b,14|"),    ""                                },
      {header, nuls("h 1|a 12|b V|"), nuls("h 1|a XII|b 5|"), ""                                },
      {header, nuls("h 1|a IIII|"),   nuls("h 1|a IIII|"),
       "line 2: 'IIII': not in canonical form; 4 is written IV\n"                               },
  };
  for (const Case &c : cases) {
    for (size_t chunk : {std::string::npos, size_t{1}}) {
      Conversion run = convertInput(c.input, c.options, chunk);
      EXPECT_EQ(run.out, c.out) << "chunks of " << chunk;
      EXPECT_EQ(run.err, c.err.empty() ? "" : "roman-convert: " + c.err) << "chunks of " << chunk;
    }
  }
  // Each argument's result ends with a NUL.
  EXPECT_EQ(convertValues({"12", "xiv", "IIII"}, zero).out, nuls("XII|14|IIII|"));
}

// The options of --words and the others given.
Options words(std::vector<const char *> args = {}) {
  args.insert(args.begin(), "-w");
  return parsed(args);
}

struct WordsCase {
  Options options;
  std::string input;
  std::string out;
};

// Sentences as they come in real prose (the quotations, laws and
// signatures of Debian's fortunes files), and the manual page's examples.
std::vector<WordsCase> sentenceCases() {
  const Options decimal = words({"--to=decimal"});
  return {
      {decimal,               "computer technology during World War II.  At the C.W. Post Center of Long\n",
       "computer technology during World War 2.  At the C.W. Post Center of Long\n"                                                          },
      {decimal,               "\tIn \"King Henry VI, Part II,\" Shakespeare has Dick Butcher suggest to\n",
       "\tIn \"King Henry 6, Part 2,\" Shakespeare has Dick Butcher suggest to\n"                                                            },
      {decimal,               "\t\t-- Louis XIV\n",                                                          "\t\t-- Louis 14\n"             },
      {decimal,               "Washington Geophysics Manual, and Bylaw 9(c), Section XII of the Revised\n",
       "Washington Geophysics Manual, and Bylaw 9(c), Section 12 of the Revised\n"                                                           },
      {decimal,               "\tChapter VIII\n",                                                            "\tChapter 8\n"                 },
      {decimal,               "the Russian's \"The Elephant -- Vol. I\",\n",
       "the Russian's \"The Elephant -- Vol. 1\",\n"                                                                                         },
      {decimal,               "XLII:\nL:\n",                                                                 "42:\nL:\n"                     },
      {decimal,               "   X. Everything falls faster than an anvil.\n",
       "   10. Everything falls faster than an anvil.\n"                                                                                     },
      {decimal,               "it comes out on CD, VISA/MC accepted, the MX missile, MIX and DIX\n",
       "it comes out on CD, VISA/MC accepted, the MX missile, MIX and DIX\n"                                                                 },
      {decimal,               "MCC or DCL; hard to mix it; vi or emacs; arch/i386/mm/fault.c\n",
       "MCC or DCL; hard to mix it; vi or emacs; arch/i386/mm/fault.c\n"                                                                     },
      {decimal,               "I know not with what weapons World War III will be fought\n",
       "I know not with what weapons World War 3 will be fought\n"                                                                           },
      {decimal,               "(Penal Code sec. 2.3.2 (2.a.)) at 12:30 on 1/2, 1,000 times\n",
       "(Penal Code sec. 2.3.2 (2.a.)) at 12:30 on 1/2, 1,000 times\n"                                                                       },
      {decimal,               "Louis XIV died in 1715.\n",                                                   "Louis 14 died in 1715.\n"      },
      {words({"--to=roman"}), "Chapter 14, verses 3-5.\n",                                                   "Chapter XIV, verses III-V.\n"  },
      {words(),               "I mix CD and MM; see XII.\n",                                                 "I mix CD and MM; see 12.\n"    },
      {words(),               "Pi is 3.14, not III.\n",                                                      "Pi is 3.14, not 3.\n"          },
      {decimal,               "World War II (1939\u20131945)\n",                                             "World War 2 (1939\u20131945)\n"},
      {words(),               "Act I, Scene V. I saw an XII-tone row on pages XIV-XVI.\n",
       "Act 1, Scene 5. I saw an XII-tone row on pages 14-16.\n"                                                                             },
  };
}

// Whole, and in reads of any size, with nothing reported.
TEST(WordsTest, ConvertsTheValuesOfSentences) {
  for (const WordsCase &c : sentenceCases()) {
    for (size_t chunk : {std::string::npos, size_t{1}, size_t{3}}) {
      Conversion run = convertInput(c.input, c.options, chunk);
      EXPECT_EQ(run.out, c.out) << "chunks of " << chunk;
      EXPECT_EQ(run.err, "");
      EXPECT_FALSE(run.failed);
    }
  }
}

// Each form of --to and each style, on a number and a numeral of one line:
// numerals become numbers, with --to=decimal or without --to, and numbers
// become numerals only with --to=roman, the last --to counting.
TEST(WordsTest, WritesEachValueAsTheOptionsSay) {
  const struct {
    std::vector<const char *> args;
    const char *out;
  } cases[] = {
      {{},                                "see 14 and 14, or IIII\n"                                },
      {{"--to=decimal"},                  "see 14 and 14, or IIII\n"                                },
      {{"--to=roman", "--to=decimal"},    "see 14 and 14, or IIII\n"                                },
      {{"--lenient"},                     "see 14 and 14, or 4\n"                                   },
      {{"--vinculum"},                    "see 14 and 14, or IIII\n"                                },
      {{"--to=roman"},                    "see XIV and XIV, or IIII\n"                              },
      {{"--to=decimal", "--to=roman"},    "see XIV and XIV, or IIII\n"                              },
      {{"-l", "--lenient", "--to=roman"}, "see xiv and xiv, or iv\n"                                },
      {{"--to=roman", "--lenient"},       "see XIV and XIV, or IV\n"                                },
      {{"--unicode", "--to=roman"},       "see \u2169\u2160\u2164 and \u2169\u2160\u2164, or IIII\n"},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(convertInput("see XIV and 14, or IIII\n", words(c.args)).out, c.out);
  }
  // Only numerals change, in running text and as arguments alike.
  EXPECT_EQ(convertInput("see XII and 60\n", words()).out, "see 12 and 60\n");
  EXPECT_EQ(convertValues({"see XII and 60"}, words()).out, "see 12 and 60\n");
  EXPECT_EQ(convertInput("see XII and 60\n", words({"--to=roman"})).out, "see XII and LX\n");
  // Values go on becoming the other form.
  EXPECT_EQ(convertValues({"XII", "60"}).out, "12\nLX\n");
}

// The rule sees one record, or one chosen field, at a time: its start is
// the record's or field's, and its ending (LF, CR LF, NUL) is no part of it.
TEST(WordsTest, EachRecordOrChosenFieldIsATextOfItsOwn) {
  Options zero = words({"-z"});
  const WordsCase cases[] = {
      {words(),                       "Chapter V\nV. Five\n", "Chapter 5\n5. Five\n"},
      {words(),                       "LI:\r\nx LI:\r\n",     "51:\r\nx LI:\r\n"    },
      {zero,                          nuls("Chapter\nV|I.|"), nuls("Chapter\n5|1.|")},
      {words(),                       "Chapter\nV\n",         "Chapter\nV\n"        },
      {words({"-f", "2"}),            "Chapter V V\n",        "Chapter V V\n"       },
      {words({"-f", "2"}),            "x XII. XII.\n",        "x 12. XII.\n"        },
      {words({"-d", ";", "-f", "2"}), "I. A;I. B;Vol. I\n",   "I. A;1. B;Vol. I\n"  },
      {words({"-d", ";", "-f", "-"}), "I. A;I. B;Vol. I\n",   "1. A;1. B;Vol. 1\n"  },
      {words({"--header"}),           "XII\nXII\n",           "XII\n12\n"           },
      {words(),                       "I-\nIV\nI.\r\nI-IV\n", "I-\n4\n1.\r\n1-4\n"  },
  };
  for (const WordsCase &c : cases) {
    for (size_t chunk : {std::string::npos, size_t{1}, size_t{7}}) {
      EXPECT_EQ(convertInput(c.input, c.options, chunk).out, c.out) << c.input;
    }
  }
  // Arguments too, a blank one copied as it is.
  Conversion args = convertValues({"Louis XIV", "", " \t"}, words());
  EXPECT_EQ(args.out, "Louis 14\n\n \t\n");
  EXPECT_EQ(args.err, "");
  EXPECT_FALSE(args.failed);
}

// No word is invalid: one past the bound is no value, copied as it came,
// with no message and no failure, whatever --invalid says; and a line of any
// length streams.
TEST(WordsTest, AWordPastTheBoundIsCopiedWithNoMessage) {
  const std::string line = "XII abcdefghi MMMDCCCLXXXVIII XIV";
  for (InvalidMode mode :
       {InvalidMode::Fail, InvalidMode::Abort, InvalidMode::Warn, InvalidMode::Ignore}) {
    Options options = words();
    options.longestField = 8;
    options.invalid = mode;
    for (size_t chunk : {std::string::npos, size_t{1}, size_t{5}}) {
      Conversion run = convertInput(line + "\n", options, chunk);
      EXPECT_EQ(run.out, "12 abcdefghi MMMDCCCLXXXVIII 14\n") << "chunks of " << chunk;
      EXPECT_EQ(run.err, "") << "chunks of " << chunk;
      EXPECT_FALSE(run.failed);
      EXPECT_FALSE(run.stopped);
    }
    Conversion argument = convertValues({line, "XIV"}, options);
    EXPECT_EQ(argument.out, "12 abcdefghi MMMDCCCLXXXVIII 14\n14\n");
    EXPECT_EQ(argument.err, "");
    EXPECT_FALSE(argument.failed);
  }
  // A numeral that converts, joined to a word that grows past the bound one
  // byte a read, stays with it.
  Options bound = words({"--to=roman"});
  bound.longestField = 64;
  const std::string numeral =
      "\u216f\u216f\u216f\u216e\u216d\u216d\u216d\u216c\u2169\u2169\u2169\u2164\u2160\u2160\u2160";
  const std::string joined = numeral + "-" + std::string(40, 'a');
  const std::string rest = std::string(100, 'a') + "\n";
  EXPECT_EQ(convertPieces({joined, rest}, bound).out, joined + rest);
  EXPECT_EQ(convertInput(joined + rest, bound, 1).out, joined + rest);
  // Two megabytes of sentences in one line go out as they come.
  std::string sentence;
  while (sentence.size() < (2 << 20)) sentence += "Louis XIV, Chapter VIII. ";
  Output out;
  Output err;
  Messages messages("roman-convert", err);
  Converter converter(words(), out, messages);
  converter.feed(std::string_view(sentence).substr(0, 1 << 20));
  EXPECT_GT(out.text().size(), 1u << 19);
  converter.feed(std::string_view(sentence).substr(1 << 20));
  converter.finish();
  EXPECT_EQ(err.text(), "");
  EXPECT_EQ(out.text().substr(0, 27), "Louis 14, Chapter 8. Louis ");
}

// A line holds back no more than the reader may leave undecided, under
// twice the bound and 32 bytes, however long it is and however reads cut
// it: here a numeral joined to a word that grows past the bound, over and
// over, its first read of every size up to that, then a byte a read.
TEST(WordsTest, HoldsNoMoreThanTheReaderMayLeave) {
  const size_t bound = 64;
  const size_t most = 2 * bound + 32;
  Options options = words({"--to=roman", "--unicode"});
  options.longestField = bound;
  // 3888 in the style written, 45 bytes: whatever converts comes out as it
  // went in, so that what is held is what went in and has not come out.
  const std::string numeral =
      "\u216f\u216f\u216f\u216e\u216d\u216d\u216d\u216c\u2169\u2169\u2169\u2164\u2160\u2160\u2160";
  const std::string joined = numeral + "-" + numeral + numeral + " ";
  std::string line;
  while (line.size() < 1024) line += joined;
  for (size_t first = 1; first < most; first++) {
    Output out;
    Output err;
    Messages messages("roman-convert", err);
    Converter converter(options, out, messages);
    for (size_t fed = 0; fed < line.size();) {
      const size_t size = fed == 0 ? first : 1;
      converter.feed(std::string_view(line).substr(fed, size));
      fed += size;
      // Stopped at the first excess: fed more, a converter that holds too
      // much may never give the bytes back.
      ASSERT_LT(fed - out.text().size(), most) << "after " << fed << " bytes, the first " << first;
    }
    converter.finish();
    EXPECT_TRUE(out.text() == line) << "the first read " << first;
  }
}

}  // namespace
