/* Conversion between Roman numerals and decimal integers.
 *
 * Numeral text is a NUL-terminated byte string over the symbols I V X L C D M
 * (uppercase only). Encoders write into a buffer the caller owns; 16 bytes are
 * enough for every result (15 symbols for 3888 and the terminator). None of the
 * routines keeps state, allocates, or touches anything but its arguments. */
#ifndef ROMAN_H
#define ROMAN_H

/* Value of one symbol: 1, 5, 10, 50, 100, 500 or 1000, or -1 for any other
 * byte, NUL included. decValue('D') == 500. */
int decValue(char c);

/* Value of numeral text by the subtractive rule, without checking it: each
 * symbol is subtracted when its right neighbour is strictly larger, else added;
 * a non-symbol counts as -1. Sums beyond int are clamped to INT_MIN..INT_MAX.
 * romanToDecimal("MCMXCVIII") == 1998, romanToDecimal("IM") == 999. */
int romanToDecimal(const char *s);

/* Canonical numeral for n written into buf, which is returned. 0 gives "ZERO";
 * n outside 0..3999 has no form and gives "". decimalToRoman(14, buf) == "XIV". */
char *decimalToRoman(int n, char *buf);

/* 1 when s is "" or the canonical numeral of a value in 1..3999, else 0.
 * isLegal("CCCX") == 1, isLegal("IIII") == 0. */
int isLegal(const char *s);

/* Alternative encoders with exactly the contract and results of decimalToRoman:
 * one by rule from a symbol table, one by looking each digit's form up. */
char *decimalToRoman1(int n, char *buf);
char *decimalToRoman2(int n, char *buf);

/* Self-check over 1..3999 printed to stdout; aborts through assert if a known
 * illegal string is accepted. */
void unitTest(void);

#endif
