// Fuzz target: any bytes as numeral text, and the same bytes as an int.
//
// Text: read up to its first NUL, as a C caller would. Whatever isLegal
// accepts (but "") must decode to a value in 1..3999 that encodes back to the
// very same text.
// Int: the three encoders must write the same text of at most 15 symbols, and
// for 1..3999 that text must be legal and decode back to the value.

#include "roman.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void require(bool ok, const char *what, const std::string &detail) {
  if (ok) return;
  fprintf(stderr, "roman_fuzz: %s: \"%s\"\n", what, detail.c_str());
  abort();
}

void checkText(const std::string &text) {
  int n = romanToDecimal(text.c_str());
  if (!isLegal(text.c_str()) || text.empty()) return;

  require(n >= 1 && n <= 3999, "legal text decodes out of range", text);
  char buf[50];
  require(text == decimalToRoman(n, buf), "legal text is not canonical", text);
}

void checkValue(int n) {
  char buf[3][50];
  memset(buf, '#', sizeof buf);
  std::string text = decimalToRoman(n, buf[0]);
  std::string detail = std::to_string(n) + " -> " + text;
  require(text == decimalToRoman1(n, buf[1]), "decimalToRoman1 differs", detail);
  require(text == decimalToRoman2(n, buf[2]), "decimalToRoman2 differs", detail);
  require(text.size() <= 15, "numeral too long", detail);
  if (n < 0 || n > 3999) {
    require(text.empty(), "value outside 0..3999 has a form", detail);
    return;
  }
  if (n == 0) return;
  require(isLegal(text.c_str()) == 1, "encoded text is not legal", detail);
  require(romanToDecimal(text.c_str()) == n, "encoded text decodes wrong", detail);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size == 0) {
    checkText("");
    checkValue(0);
    return 0;
  }
  const char *bytes = reinterpret_cast<const char *>(data);
  checkText(std::string(bytes, strnlen(bytes, size)));

  int n = 0;
  memcpy(&n, data, size < sizeof n ? size : sizeof n);
  checkValue(n);
  return 0;
}
