// roman-convert as a user runs it: arguments, standard input, options, exit
// statuses, a full disk and memory on a huge line.

#include "process.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

ProcessResult convert(const std::vector<std::string> &args, const std::string &input = "",
                      const std::vector<std::string> &env = {}) {
  std::vector<std::string> argv = {ROMAN_CONVERT_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProcess(argv, input.empty() ? "" : writeTempFile("convert_stdin.txt", input), "", env);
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
  EXPECT_EQ(run.out, "I\n");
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

struct UsageCase {
  std::vector<std::string> args;
  const char *message;  // the first line on standard error
};

class UsageErrorTest : public testing::TestWithParam<UsageCase> {};

TEST_P(UsageErrorTest, ExitsTwoWithAHint) {
  ProcessResult run = convert(GetParam().args);
  EXPECT_EQ(exitStatus(run), 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err.substr(0, run.err.find('\n') + 1), std::string(GetParam().message) + "\n");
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
        UsageCase{{"-f", "0"}, "roman-convert: invalid field value '0'"},
        UsageCase{{"-f", "2,3"}, "roman-convert: invalid field value '2,3'"},
        UsageCase{{"-f", "2-"}, "roman-convert: invalid field value '2-'"},
        UsageCase{{"-f", "+2"}, "roman-convert: invalid field value '+2'"},
        UsageCase{{"-d", ",,"}, "roman-convert: the delimiter must be a single character"},
        UsageCase{{"-d", ""}, "roman-convert: the delimiter must be a single character"},
        UsageCase{{"--invalid=bogus"}, "roman-convert: invalid argument 'bogus' for '--invalid'"}));

TEST(ConvertCommandTest, HelpAndVersionGoToStandardOutput) {
  ProcessResult help = convert({"--help", "--bogus-after-help-is-never-read"});
  EXPECT_EQ(exitStatus(help), 0);
  EXPECT_EQ(help.out.rfind("Usage: roman-convert [OPTION]... [VALUE]...\n", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");
  EXPECT_EQ(convert({"-h"}).out, help.out);

  ProcessResult version = convert({"--version"});
  EXPECT_EQ(exitStatus(version), 0);
  EXPECT_EQ(version.out, "roman-convert 1.0.0\n");
}

// The long option names a text mentions ("--field", written "\-\-field" in roff).
std::set<std::string> longOptions(std::string text) {
  for (size_t at = text.find("\\-"); at != std::string::npos; at = text.find("\\-", at)) {
    text.erase(at, 1);
  }
  std::set<std::string> names;
  for (size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at + 2)) {
    size_t end = at + 2;
    while (end < text.size() && (islower(static_cast<unsigned char>(text[end])) != 0)) end++;
    if (end > at + 2) names.insert(text.substr(at, end - at));
  }
  return names;
}

TEST(ConvertCommandTest, HelpAndTheManualPageListTheSameOptions) {
  std::set<std::string> help = longOptions(convert({"--help"}).out);
  EXPECT_EQ(help, longOptions(readFile(ROMAN_CONVERT_MAN)));
  EXPECT_EQ(help, (std::set<std::string>{"--delimiter", "--field", "--help", "--invalid", "--lower",
                                         "--unicode", "--version"}));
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
  ProcessResult small = convertHugeLine(1 << 20);
  ProcessResult huge = convertHugeLine(256 << 20);
  const std::string message =
      "roman-convert: line 1: '" + std::string(40, 'M') + "...': not in canonical form\n";
  EXPECT_EQ(exitStatus(huge), 1);
  EXPECT_EQ(huge.err, message);
  EXPECT_EQ(small.err, message);
  EXPECT_LE(huge.maxRssKiB, small.maxRssKiB + 1024)
      << "peak RSS " << small.maxRssKiB << " KiB for 1 MiB, " << huge.maxRssKiB
      << " KiB for 256 MiB";
}

}  // namespace
