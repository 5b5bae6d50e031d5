// The legality check accepts exactly the canonical numerals and "".

#include "roman.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

std::set<std::string> canonicalNumerals() {
  std::set<std::string> all;
  char buf[50];
  for (int n = 1; n <= 3999; n++) all.insert(decimalToRoman(n, buf));
  return all;
}

// Every text of 0 to 7 symbols (960,800 of them) is accepted exactly when it
// is "" or a numeral the encoder writes.
TEST(IsLegalTest, AcceptsExactlyTheCanonicalNumeralsUpToSevenSymbols) {
  const std::set<std::string> canonical = canonicalNumerals();
  int accepted = 0;
  forEachText(7, [&](const std::string &text) {
    bool legal = isLegal(text.c_str()) == 1;
    bool expected = text.empty() || canonical.count(text) == 1;
    ASSERT_EQ(legal, expected) << '"' << text << '"';
    accepted += legal;
  });

  int canonicalUpToSeven = 0;
  for (const std::string &numeral : canonical) canonicalUpToSeven += numeral.size() <= 7;
  EXPECT_EQ(accepted, canonicalUpToSeven + 1);
}

TEST(IsLegalTest, AcceptsEveryEncodedValue) {
  for (const std::string &numeral : canonicalNumerals()) {
    EXPECT_EQ(isLegal(numeral.c_str()), 1) << numeral;
  }
}

class RejectedTextTest : public testing::TestWithParam<const char *> {};

TEST_P(RejectedTextTest, IsNotLegal) { EXPECT_EQ(isLegal(GetParam()), 0); }

// The self-check's list, and forms out of order, repeated or left over.
INSTANTIATE_TEST_SUITE_P(MalformedNumerals, RejectedTextTest,
                         testing::Values("IIV", "XIIX", "VX", "IXL", "XIL", "IVI", "XLXX", "IIII",
                                         "MMMM", "VV", "CCCC", "IM", "XM", "DD", "LL", "CMC",
                                         "CMCM", "XCX", "IXI", "DCD", "MMMMCMXCIX",
                                         "MMMDCCCLXXXVIIII"));

INSTANTIATE_TEST_SUITE_P(OutsideTheAlphabet, RejectedTextTest,
                         testing::Values("iv", "mcmxcviii", "Xv", " X", "X ", "X I", "\tX", "X\t",
                                         "X\n", "4", "XIV1", "A", "XA", "ZERO", "\x80", "X\xff",
                                         "\xc3\x89"));

TEST(IsLegalTest, AcceptsTheEmptyTextAndSkippedPlaces) {
  EXPECT_EQ(isLegal(""), 1);
  EXPECT_EQ(isLegal("CCCX"), 1);
  EXPECT_EQ(isLegal("MI"), 1);
  EXPECT_EQ(isLegal("MMMDCCCLXXXVIII"), 1);
}

// Every place is tried at most once, so a long tail costs a bounded number of
// scans over it: the check stays linear in the text's length.
TEST(IsLegalTest, RejectsALongTailAfterACanonicalPrefix) {
  for (char symbol : std::string("IVXLCDM")) {
    std::string text = "MCMXC" + std::string(100000, symbol);
    EXPECT_EQ(isLegal(text.c_str()), 0) << "tail of " << symbol;
  }
  EXPECT_EQ(isLegal(std::string(1000000, 'M').c_str()), 0);
}

}  // namespace
