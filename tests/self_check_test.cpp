// The program's self-check keeps its assertion in every build type. Here it
// is compiled with NDEBUG, as a release build compiles it, and run against a
// legality check that accepts one of the strings the self-check knows to be
// illegal: it must still stop.

#include "roman.h"
#include "unit_test.h"

#include <roman.hpp>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstring>

#ifndef NDEBUG
#error "the self-check is to be tested as compiled with NDEBUG"
#endif

// Takes the place of the routines' isLegal in this executable, whose link
// keeps the first definition of each symbol: right for every canonical
// numeral, but it also accepts the illegal "IVI", and says so on standard
// error.
extern "C" int isLegal(const char *s) {
  if (std::strcmp(s, "IVI") == 0) {
    std::fputs("accepted IVI\n", stderr);
    return 1;
  }
  return *s == '\0' || roman::from_roman(s).has_value();
}

namespace {

TEST(SelfCheckTest, StopsUnderNdebugWhenAnIllegalStringIsAccepted) {
  EXPECT_EXIT(unitTest(), testing::KilledBySignal(SIGABRT), "accepted IVI");
}

}  // namespace
