// Every text over the seven symbols, shortest first.

#ifndef ROMAN_TESTS_TEXTS_H
#define ROMAN_TESTS_TEXTS_H

#include <cstddef>
#include <string>
#include <vector>

// Calls visit with every text of 0 to maxLength symbols (7^k texts of each
// length k), counting in base 7 over "IVXLCDM".
template <class Visit>
void forEachText(size_t maxLength, Visit visit) {
  const char symbols[] = "IVXLCDM";
  std::string text;
  std::vector<int> digits;
  for (size_t length = 0; length <= maxLength; length++) {
    text.assign(length, symbols[0]);
    digits.assign(length, 0);
    for (;;) {
      visit(text);
      size_t k = 0;
      while (k < length && digits[k] == 6) {
        digits[k] = 0;
        text[k] = symbols[0];
        k++;
      }
      if (k == length) break;
      text[k] = symbols[++digits[k]];
    }
  }
}

#endif
