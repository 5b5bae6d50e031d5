// Symbol values and decoding by the subtractive rule.

#include "roman.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <map>
#include <string>

namespace {

TEST(DecValueTest, EveryByteValue) {
  const std::map<char, int> symbols = {
      {'I', 1   },
      {'V', 5   },
      {'X', 10  },
      {'L', 50  },
      {'C', 100 },
      {'D', 500 },
      {'M', 1000},
  };
  for (int b = 0; b < 256; b++) {
    char c = static_cast<char>(b);
    auto symbol = symbols.find(c);
    int expected = symbol == symbols.end() ? -1 : symbol->second;
    EXPECT_EQ(decValue(c), expected) << "byte " << b;
  }
}

// The texts are string literals, in read-only memory: a decoder that wrote
// into its text would crash these tests.
struct DecodeCase {
  const char *text;
  int value;
};

class RomanToDecimalTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(RomanToDecimalTest, FollowsTheSubtractiveRule) {
  EXPECT_EQ(romanToDecimal(GetParam().text), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Canonical, RomanToDecimalTest,
                         testing::Values(DecodeCase{"", 0}, DecodeCase{"I", 1}, DecodeCase{"V", 5},
                                         DecodeCase{"M", 1000}, DecodeCase{"IV", 4},
                                         DecodeCase{"IX", 9}, DecodeCase{"XVII", 17},
                                         DecodeCase{"XLIX", 49}, DecodeCase{"CM", 900},
                                         DecodeCase{"MCMXCVIII", 1998},
                                         DecodeCase{"MMMDCCCLXXXVIII", 3888},
                                         DecodeCase{"MMMCMXCIX", 3999}));

// Nothing is validated: out-of-order text is summed by the same rule, and
// only a strictly larger right neighbour makes a symbol subtract.
INSTANTIATE_TEST_SUITE_P(NonCanonical, RomanToDecimalTest,
                         testing::Values(DecodeCase{"IIII", 4}, DecodeCase{"VV", 10},
                                         DecodeCase{"IM", 999}, DecodeCase{"VX", 5},
                                         DecodeCase{"MMMM", 4000}, DecodeCase{"IIV", 5},
                                         DecodeCase{"XLXX", 60}, DecodeCase{"IVI", 5}));

// A non-symbol is not skipped: it takes part with the value -1.
INSTANTIATE_TEST_SUITE_P(NonSymbolsCountAsMinusOne, RomanToDecimalTest,
                         testing::Values(DecodeCase{"A", -1}, DecodeCase{"i", -1},
                                         DecodeCase{"XA", 9}, DecodeCase{"iv", -2},
                                         DecodeCase{"AX", 11}, DecodeCase{" I", 2},
                                         DecodeCase{"\x80I", 2}, DecodeCase{"ZERO", -4}));

// 2,147,483 M's and DCXLVII make exactly INT_MAX; any more is clamped, and
// texts long enough to overflow an int sum are still defined.
TEST(RomanToDecimalTest, SumsBeyondIntAreClamped) {
  std::string text(2147483, 'M');
  EXPECT_EQ(romanToDecimal((text + "DCXLVII").c_str()), INT_MAX);
  EXPECT_EQ(romanToDecimal((text + "DCXLVIII").c_str()), INT_MAX);
  EXPECT_EQ(romanToDecimal(std::string(3000000, 'M').c_str()), INT_MAX);
  EXPECT_EQ(romanToDecimal((text + "DCXLVI").c_str()), INT_MAX - 1);
}

TEST(RomanToDecimalTest, LongTextsOfNonSymbolsGoNegative) {
  EXPECT_EQ(romanToDecimal(std::string(3000000, 'a').c_str()), -3000000);
}

TEST(RoundTripTest, DecodesEveryEncodedValueBack) {
  char buf[50];
  for (int n = 1; n <= 3999; n++) {
    EXPECT_EQ(romanToDecimal(decimalToRoman(n, buf)), n) << buf;
  }
}

}  // namespace
