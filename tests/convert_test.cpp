// The conversion engine of roman-convert, in memory: values, lines, fields,
// the invalid-value modes, Unicode numerals and the verdict.

#include "convert.h"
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

// Feeds input in chunks of at most chunk bytes, as reads of a pipe would.
Conversion convertInput(const std::string &input, const Options &options = {},
                        size_t chunk = std::string::npos) {
  Output out;
  Output err;
  Messages messages("roman-convert", err);
  Converter converter(options, out, messages);
  for (size_t at = 0; at < input.size() && !converter.stopped(); at += chunk) {
    converter.feed(std::string_view(input).substr(at, chunk));
  }
  converter.finish();
  return {std::string(out.text()), std::string(err.text()), converter.anyFailed(),
          converter.stopped()};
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

Options field(size_t n, int delimiter = -1) {
  Options options;
  options.field = n;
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
                    ValueCase{"00004000", "", "out of range (0 to 3999)"},
                    ValueCase{"99999999999999999999999", "", "out of range (0 to 3999)"},
                    ValueCase{"-5", "", "out of range (0 to 3999)"},
                    ValueCase{"-0", "", "out of range (0 to 3999)"}));

INSTANTIATE_TEST_SUITE_P(
    Numerals, ValueTest,
    testing::Values(ValueCase{"MCMXCVIII", "1998\n", ""}, ValueCase{"xiv", "14\n", ""},
                    ValueCase{"McMxCvIiI", "1998\n", ""},
                    ValueCase{"MMMDCCCLXXXVIII", "3888\n", ""}, ValueCase{"ZERO", "0\n", ""},
                    ValueCase{"zero", "0\n", ""}, ValueCase{"ZeRo", "0\n", ""},
                    ValueCase{"IIII", "", "not in canonical form; 4 is written IV"},
                    ValueCase{"IM", "", "not in canonical form; 999 is written CMXCIX"},
                    ValueCase{"vx", "", "not in canonical form; 5 is written V"},
                    ValueCase{"MMMM", "", "not in canonical form"},
                    ValueCase{"IIIIIIIIIIIIIIIII", "",
                              "not in canonical form; 17 is written XVII"}));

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
  EXPECT_EQ(convertValues({"", "  "}).out, "\n\n");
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

// Long runs of blanks and zeros may still surround a valid value, so they are
// held (past a bound, in a temporary file) until the line ends.
TEST(InputTest, LongLinesConvertOrCopyThroughExactly) {
  const std::string mib(1 << 20, ' ');
  EXPECT_EQ(convertInput(mib + "12" + mib + "\n", {}, 4096).out, "XII\n");
  EXPECT_EQ(convertInput(std::string(1 << 20, '0') + "7\n", {}, 4096).out, "VII\n");
  // Inside a field the blanks after the value are kept, from wherever they were held.
  EXPECT_EQ(convertInput("a, 12" + mib + ",b\n", field(2, ','), 4096).out, "a, XII" + mib + ",b\n");

  std::string blanks;
  for (int k = 0; k < (1 << 19); k++) blanks += k % 3 == 0 ? "\t" : " ";
  std::string blanksAround = blanks;
  blanksAround.append("IIII").append(blanks).append("\n");
  for (const std::string &line :
       {std::string(1 << 20, '0') + "x\n", blanksAround, std::string(1 << 20, 'M') + "\n"}) {
    Conversion run = convertInput(line + "5\n", {}, 4096);
    EXPECT_EQ(run.out, line + "V\n");
    EXPECT_TRUE(run.failed);
  }
}

// A value held in the temporary file, then a shorter one: nothing of the
// first is left in the second, and copies start from offsets in the file.
TEST(InputTest, HeldValuesSpillAndComeBackExactly) {
  const std::string first = std::string(3 << 20, '0') + "x";
  const std::string second = std::string(1 << 20, '0') + "y";
  Conversion run = convertInput(first + "\n" + second + "\n5\n", {}, 4096);
  EXPECT_TRUE(run.out == first + "\n" + second + "\nV\n");
  EXPECT_TRUE(run.failed);

  // The blanks before and after the value both lie in the file.
  const std::string mib(1 << 20, ' ');
  Conversion inField = convertInput("a," + mib + "12" + mib + ",b\n", field(2, ','), 4096);
  EXPECT_TRUE(inField.out == "a," + mib + "XII" + mib + ",b\n");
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
  // The same line as an argument.
  Conversion argument = convertValues({c.line}, c.options);
  EXPECT_EQ(argument.out, std::string(c.out) + "\n");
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
    testing::Values(FieldCase{field(2, ','), "a,12,b", "a,XII,b", ""},
                    FieldCase{field(2, ','), "a, 12 ,b", "a, XII ,b", ""},
                    FieldCase{field(2, ','), "a,,b", "a,,b", ""},
                    FieldCase{field(2, ','), "a,  ,b", "a,  ,b", ""},
                    FieldCase{field(2, ','), ",12,", ",XII,", ""},
                    FieldCase{field(1, ','), "12,", "XII,", ""},
                    FieldCase{field(3, ','), "a,b,xiv", "a,b,14", ""},
                    FieldCase{field(3, ','), "a,b,", "a,b,", ""},
                    FieldCase{field(3, ','), "a,b", "a,b", ""},
                    FieldCase{field(0, ':'), "xiv:a", "14:a", ""},
                    FieldCase{field(2, ' '), "a  12", "a  12", ""},
                    FieldCase{field(2, ','), "a, x y ,b", "a, x y ,b",
                              "roman-convert: line 1: 'x y': not a number or Roman numeral\n"}));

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

// Under abort nothing of the invalid line is written, not even the fields
// before the value.
TEST(InvalidModeTest, AbortWritesNothingOfTheInvalidLine) {
  Options options = field(2, ',');
  options.invalid = InvalidMode::Abort;
  EXPECT_EQ(convertInput("a,1\nb,IIII\nc,3\n", options).out, "a,I\n");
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
                    ValueCase{"ⅣⅠ", "", "not in canonical form; 5 is written V"},
                    ValueCase{"ⅫⅫ", "", "not in canonical form; 22 is written XXII"},
                    ValueCase{"ⅯⅯⅯⅯ", "", "not in canonical form"}));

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
  Options options = field(2, ',');
  options.header = 2;
  Conversion run = convertInput("name,year\nIIII,12\n1,12\nb,IIII\n", options);
  EXPECT_EQ(run.out, "name,year\nIIII,12\n1,XII\nb,IIII\n");
  EXPECT_EQ(run.err, "roman-convert: line 4: 'IIII': not in canonical form; 4 is written IV\n");
  // Arguments have no header.
  EXPECT_EQ(convertValues({"a,1"}, options).out, "a,I\n");
}

// Values too long to keep whole are judged by what they are made of.
TEST(VerdictTest, ALongValueIsJudgedByItsMakeup) {
  const std::string digits(100000, '9');
  const std::string minus = "-" + digits;
  const std::string symbols(100000, 'X');
  const std::string ligature = symbols + "\xE2\x85\xAB";
  const std::string lowByte = symbols + "\xE2\x85\x9F";
  const std::string letter = symbols + "A";
  const std::string blank = symbols + " X";
  const std::string ones(100, 'I');
  const std::pair<std::string, const char *> cases[] = {
      {digits,   "out of range (0 to 3999)"               },
      {minus,    "out of range (0 to 3999)"               },
      {symbols,  "not in canonical form"                  },
      {ligature, "not in canonical form"                  },
      {lowByte,  "not a number or Roman numeral"          },
      {letter,   "not a number or Roman numeral"          },
      {blank,    "not a number or Roman numeral"          },
      {ones,     "not in canonical form; 100 is written C"},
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
  Conversion run = convertValues({c.value}, options);
  bool invalid = *c.err != '\0';
  EXPECT_EQ(run.out, invalid ? std::string(c.value) + "\n" : c.out);
  EXPECT_EQ(run.err, invalid ? std::string("roman-convert: ") + c.err + "\n" : "");
  Conversion bytes = convertInput(std::string(c.value) + "\n", options, 1);
  EXPECT_EQ(bytes.out, run.out) << "one byte per read";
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
        BarCase{true, "-1", "", "'-1': out of range (0 to 3999999)"},
        BarCase{true, "MMMM", "", "'MMMM': not in canonical form; 4000 is written I̅V̅"},
        BarCase{true, "I̅", "", "'I̅': not in canonical form; 1000 is written M"},
        BarCase{true, "V̅M", "", "'V̅M': not in canonical form; 6000 is written V̅I̅"},
        BarCase{true, "I̅I̅I̅", "", "'I̅I̅I̅': not in canonical form; 3000 is written MMM"},
        BarCase{true, "IX̅", "", "'IX̅': not in canonical form; 9999 is written I̅X̅CMXCIX"},
        BarCase{true, "V̅̅", "", "'V̅̅': not in canonical form; 5000 is written V̅"},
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

// A run of symbols too long to keep still names the canonical form of what
// it makes, up to 3,999,999.
TEST(BarTest, ALongRunOfSymbolsNamesItsCanonicalForm) {
  Conversion run = convertInput(std::string(100000, 'I') + "\n", vinculum(), 4096);
  EXPECT_EQ(run.err, "roman-convert: line 1: '" + std::string(40, 'I') +
                         "...': not in canonical form; 100000 is written C̅\n");
  Conversion tooMany = convertInput(std::string(4000000, 'I') + "\n", vinculum(), 1 << 16);
  EXPECT_EQ(tooMany.err,
            "roman-convert: line 1: '" + std::string(40, 'I') + "...': not in canonical form\n");
}

}  // namespace
