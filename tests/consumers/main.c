/* A C program using the installed library: a few real results, so that a
 * build that links but calls the wrong thing fails. */
#include <roman.h>
#include <stdio.h>
#include <string.h>

int main(void) {
  char buf[ROMAN_BUFFER_SIZE];
  int ok = strcmp(decimalToRoman(1998, buf), "MCMXCVIII") == 0 &&
           romanToDecimal("MMXXIV") == 2024 && isLegal("XIV") == 1 && isLegal("IIII") == 0;
  printf("%s %d %d %d\n", buf, romanToDecimal("MMXXIV"), isLegal("XIV"), isLegal("IIII"));
  return ok ? 0 : 1;
}
