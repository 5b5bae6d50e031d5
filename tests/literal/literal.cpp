// Built twice by Literal.OnlyCanonicalNumeralsCompile: with a canonical
// numeral it must compile, with ROMAN_NON_CANONICAL it must not.
#include "roman.hpp"

using namespace roman::literals;

#ifdef ROMAN_NON_CANONICAL
constexpr int value = "IIII"_roman;
#else
constexpr int value = "IV"_roman;
#endif

static_assert(value == 4);

int main() { return value == 4 ? 0 : 1; }
