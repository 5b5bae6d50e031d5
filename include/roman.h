// Conversion between Roman numerals and decimal integers.
//
// Numeral text is a NUL-terminated byte string over the symbols I V X L C D M
// (uppercase only). Encoders write into a buffer the caller owns, 16 bytes at
// most, and return it. No routine keeps state or allocates. The full contract
// of each stands above its definition in src/roman.cpp.
#ifndef ROMAN_H
#define ROMAN_H

int decValue(char c);                     // value of one symbol, or -1
int romanToDecimal(const char *s);        // value of numeral text, unchecked
char *decimalToRoman(int n, char *buf);   // canonical numeral of 0..3999, else ""
char *decimalToRoman1(int n, char *buf);  // the same, by rule from a symbol table
char *decimalToRoman2(int n, char *buf);  // the same, by each digit's form
int isLegal(const char *s);               // 1 for "" and canonical numerals, else 0
void unitTest(void);                      // self-check over 1..3999, to stdout

#endif
