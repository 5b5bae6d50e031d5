// The program's self-check, defined with the routines in roman.cpp. It is no
// part of the library's interface (roman.h): the program, its test and the
// benchmark are its only callers.

#ifndef ROMAN_UNIT_TEST_H
#define ROMAN_UNIT_TEST_H

// Checks every value 1..3999 through the encoder, the legality check and the
// decoder, printing each failure, the longest numeral and the error count,
// then asserts that known illegal strings are rejected (aborting if not).
void unitTest(void);

#endif
