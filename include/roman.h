/*
 * roman.h: conversion between Roman numerals and decimal integers.
 *
 * Numeral text is a NUL-terminated byte string over the symbols
 * I V X L C D M (uppercase only). A canonical numeral writes each decimal
 * digit in its place, thousands first, leaving zero places out, so only the
 * values 1 to 3999 have one (3888 is the longest: MMMDCCCLXXXVIII).
 *
 * The routines are plain C functions, usable from C99 and C++ alike. They
 * keep no state, allocate nothing and may be called from any thread. The
 * encoders write into a buffer the caller owns and return that same pointer;
 * ROMAN_BUFFER_SIZE bytes are always enough.
 *
 * Pitfalls:
 *  - isLegal("") is 1. An encoder writes "" for a value outside 0..3999, and
 *    that text passes isLegal: check the value first, or the text's length.
 *  - The encoders write the word "ZERO" for 0. "ZERO" is not legal text, and
 *    romanToDecimal does not read it as 0.
 *  - romanToDecimal checks nothing. Call isLegal first when the text comes
 *    from outside.
 */
#ifndef ROMAN_H
#define ROMAN_H

#if defined(_WIN32) && defined(ROMAN_SHARED)
#ifdef ROMAN_BUILDING
#define ROMAN_API __declspec(dllexport)
#else
#define ROMAN_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define ROMAN_API __attribute__((visibility("default")))
#else
#define ROMAN_API
#endif

/* Bytes an encoder may write: 15 symbols and the terminator. */
#define ROMAN_BUFFER_SIZE 16

#ifdef __cplusplus
extern "C" {
#endif

/*
 * Returns the value of one symbol: 1, 5, 10, 50, 100, 500 or 1000 for
 * I V X L C D M, and -1 for every other byte (lowercase letters and NUL
 * included). Example: decValue('D') == 500.
 */
ROMAN_API int decValue(char c);

/*
 * Returns the value of numeral text s by the subtractive rule: a symbol is
 * subtracted when its right neighbour is larger, else added; the last symbol
 * is always added. "" gives 0. Nothing is rejected: out-of-form text is summed
 * by the same rule ("IM" gives 999, "IIII" gives 4) and a byte that is no
 * symbol counts as -1 ("iv" gives -2). A sum beyond the range of int is
 * clamped to INT_MIN or INT_MAX. s must not be NULL.
 * Example: romanToDecimal("MCMXCVIII") == 1998.
 */
ROMAN_API int romanToDecimal(const char *s);

/*
 * Writes the canonical numeral of n, with its terminator, into buf and
 * returns buf. 0 gives "ZERO". A value below 0 or above 3999 has no numeral
 * and gives "". buf must hold ROMAN_BUFFER_SIZE (16) bytes; nothing is
 * written after the terminator.
 * Example: decimalToRoman(1998, buf) writes "MCMXCVIII".
 */
ROMAN_API char *decimalToRoman(int n, char *buf);

/*
 * The same contract and the same text as decimalToRoman, worked out by rule
 * from one table of symbols. Example: decimalToRoman1(49, buf) writes "XLIX".
 */
ROMAN_API char *decimalToRoman1(int n, char *buf);

/*
 * The same contract and the same text as decimalToRoman, built by appending
 * each place's form from a table.
 * Example: decimalToRoman2(3888, buf) writes "MMMDCCCLXXXVIII".
 */
ROMAN_API char *decimalToRoman2(int n, char *buf);

/*
 * Returns 1 when s is a canonical numeral of 1 to 3999, or the empty text,
 * and 0 otherwise: forms out of order ("IM"), repeated ("IIII", "MMMM") or
 * left over ("XLXX"), lowercase letters, "ZERO", and any byte that is no
 * symbol. s must not be NULL.
 * Example: isLegal("CCCX") == 1, isLegal("IIII") == 0.
 */
ROMAN_API int isLegal(const char *s);

#ifdef __cplusplus
}
#endif

#endif /* ROMAN_H */
