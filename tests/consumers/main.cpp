// A C++ program using roman.hpp from the installed or taken-in library: real
// results, one of them worked out by the compiler.
#include <roman.hpp>

#include <cstdio>

using namespace roman::literals;

int main() {
  constexpr int year = "MMXXIV"_roman;
  std::optional<roman::numeral> text = roman::to_roman(1998);
  bool legal = roman::from_roman("XIV").has_value();
  bool illegal = roman::from_roman("IIII").has_value();
  std::printf("%s %d %d %d\n", text ? text->c_str() : "", year, legal, illegal);
  return text && *text == "MCMXCVIII" && year == 2024 && legal && !illegal ? 0 : 1;
}
