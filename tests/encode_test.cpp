// The three encoders, held to one contract by one suite.

#include "roman.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>

namespace {

using Encoder = char *(*)(int, char *);

// The name ends up in the generated test names, so it must be unique and hold only letters, digits
// and underscores.
struct NamedEncoder {
  const char *name;
  Encoder encode;
};

class EncoderTest : public testing::TestWithParam<NamedEncoder> {
 protected:
  // Encodes n into a buffer first filled with '#', so stale bytes would show.
  std::string encode(int n) {
    memset(buf_, '#', sizeof buf_);
    char *result = GetParam().encode(n, buf_);
    // Both sides are char pointers, so this compares addresses, not text.
    EXPECT_EQ(result, buf_) << "must return the buffer it was given";
    // The conversion to std::string reads up to the first NUL, so an encoder has to terminate its
    // text.
    return result;
  }

  // Tests look at this after encode() to see which bytes were touched. The longest numeral, 3888,
  // needs 16 bytes with its terminator, which leaves 34 as a guard.
  char buf_[50];
};

struct EncodeCase {
  int value;
  const char *text;
};

const EncodeCase kKnownValues[] = {
    {0,    "ZERO"           },
    {1,    "I"              },
    {2,    "II"             },
    {3,    "III"            },
    {4,    "IV"             },
    {5,    "V"              },
    {6,    "VI"             },
    {7,    "VII"            },
    {8,    "VIII"           },
    {9,    "IX"             },
    {10,   "X"              },
    {14,   "XIV"            },
    {39,   "XXXIX"          },
    {40,   "XL"             },
    {49,   "XLIX"           },
    {90,   "XC"             },
    {400,  "CD"             },
    {444,  "CDXLIV"         },
    {900,  "CM"             },
    {999,  "CMXCIX"         },
    {1000, "M"              },
    {1998, "MCMXCVIII"      },
    {2024, "MMXXIV"         },
    {3000, "MMM"            },
    {3888, "MMMDCCCLXXXVIII"},
    {3999, "MMMCMXCIX"      },
};

TEST_P(EncoderTest, WritesKnownValues) {
  for (const EncodeCase &c : kKnownValues) {
    EXPECT_EQ(encode(c.value), c.text) << "n=" << c.value;
  }
}

TEST_P(EncoderTest, AgreesWithThePrimaryEncoderOnEveryValue) {
  char expected[50];
  for (int n = 0; n <= 3999; n++) {
    // A std::string on the left makes this compare text. For the decimalToRoman instance both
    // sides come from the same function, so there the known values above do the checking.
    EXPECT_EQ(encode(n), decimalToRoman(n, expected)) << "n=" << n;
  }
}

TEST_P(EncoderTest, NeverWritesMoreThanTheResult) {
  for (int n = 0; n <= 3999; n++) {
    size_t len = encode(n).size();
    ASSERT_LE(len, 15u) << "n=" << n;
    // Starts after the terminator at buf_[len]: for 4, "IV" has length 2, so bytes 3 to 49 must
    // still be '#'.
    for (size_t k = len + 1; k < sizeof buf_; k++) {
      ASSERT_EQ(buf_[k], '#') << "n=" << n << " wrote byte " << k;
    }
  }
}

TEST_P(EncoderTest, ValuesOutsideTheRangeHaveNoForm) {
  // INT_MIN has no positive counterpart in int, and 13999 would pass for 3999 if only its last
  // four digits were read.
  const int outside[] = {-1,   -5,   -10,  -3999, INT_MIN, INT_MIN + 1, 4000,
                         4001, 4999, 8888, 9999,  10000,   13999,       INT_MAX};
  for (int n : outside) {
    EXPECT_EQ(encode(n), "") << "n=" << n;
    // An empty result takes just the NUL in buf_[0].
    EXPECT_EQ(buf_[1], '#') << "n=" << n << " wrote past the terminator";
  }
}

INSTANTIATE_TEST_SUITE_P(AllEncoders, EncoderTest,
                         testing::Values(NamedEncoder{"decimalToRoman", decimalToRoman},
                                         NamedEncoder{"decimalToRoman1", decimalToRoman1},
                                         NamedEncoder{"decimalToRoman2", decimalToRoman2}),
                         [](const testing::TestParamInfo<NamedEncoder> &info) {
                           return std::string(info.param.name);
                         });

}  // namespace
