// A C++ program using the library from the source tree.
#include <roman.h>

#include <cstdio>
#include <string>

int main() {
  char buf[ROMAN_BUFFER_SIZE];
  std::string text = decimalToRoman(1998, buf);
  bool ok = text == "MCMXCVIII" && romanToDecimal("MMXXIV") == 2024 && isLegal("XIV") == 1 &&
            isLegal("IIII") == 0;
  std::printf("%s %d %d %d\n", text.c_str(), romanToDecimal("MMXXIV"), isLegal("XIV"),
              isLegal("IIII"));
  return ok ? 0 : 1;
}
