// roman: converts between Roman numerals and decimal integers, shows the
// conversion at work and checks the routines against each other.
//
// The six conversion routines are the library's public set (their contracts
// are in roman.h). unitTest and main belong to the program.

#include "roman.h"
#include "unit_test.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// The self-check's assertions must run in every build type, optimized ones too.
#undef NDEBUG
#include <cassert>

// Returns the value of symbol c: 1, 5, 10, 50, 100, 500 or 1000 for
// I V X L C D M, and -1 for every other byte, lowercase letters and NUL
// included. decValue('D') == 500.
int decValue(char c) {
  static const char rdigits[8] = "IVXLCDM";
  static const int values[7] = {1, 5, 10, 50, 100, 500, 1000};

  for (int k = 0; k < 7; k++) {
    if (c == rdigits[k]) return values[k];
  }
  return -1;
}

// Returns the value of numeral text s by the subtractive rule: each symbol is
// subtracted when its right neighbour is strictly larger, else added, and the
// last is always added. Nothing is validated (call isLegal for that): a byte
// that is no symbol counts as -1. A sum beyond int is clamped to INT_MIN or
// INT_MAX. romanToDecimal("MCMXCVIII") == 1998, romanToDecimal("IM") == 999.
int romanToDecimal(const char *s) {
  size_t len = strlen(s);
  if (len == 0) return 0;
  if (len == 1) return decValue(s[0]);

  // Each step moves the total by at most 1000, so a long long cannot overflow
  // for any text that fits in memory; only the final result is clamped.
  long long total = 0;
  int prev = decValue(s[0]);
  for (size_t k = 1; k < len; k++) {
    int cur = decValue(s[k]);
    if (cur > prev) {
      total -= prev;
    } else {
      total += prev;
    }
    prev = cur;
  }
  total += prev;

  if (total > INT_MAX) return INT_MAX;
  if (total < INT_MIN) return INT_MIN;
  return static_cast<int>(total);
}

// Appends digit d (0..9) of a place whose one-, five- and ten-symbols are
// given, and returns the position after it. The up to three copies of the
// one-symbol are written without a loop, which is markedly faster here.
static char *appendDigit(char *out, int d, char one, char five, char ten) {
  if (d <= 3) {
    if (d > 0) out[0] = one;
    if (d > 1) out[1] = one;
    if (d > 2) out[2] = one;
    return out + d;
  }
  if (d == 4) {
    out[0] = one;
    out[1] = five;
    return out + 2;
  }
  if (d <= 8) {
    out[0] = five;
    if (d > 5) out[1] = one;
    if (d > 6) out[2] = one;
    if (d > 7) out[3] = one;
    return out + d - 4;
  }
  out[0] = one;
  out[1] = ten;
  return out + 2;
}

// Splits n (0..3999) into its four decimal digits, thousands first.
static void splitDigits(int n, int digit[4]) {
  for (int k = 0; k < 4; k++) {
    digit[3 - k] = n % 10;
    n /= 10;
  }
}

// Writes text (at most 5 bytes with its terminator) to buf and returns buf.
static char *writeWord(char *buf, const char *text) {
  return static_cast<char *>(memcpy(buf, text, strlen(text) + 1));
}

// Writes the canonical numeral of n into buf and returns buf. 0 gives "ZERO";
// n below 0 or above 3999 has no form and gives "". Writes at most 16 bytes
// (MMMDCCCLXXXVIII and its terminator) and nothing after the terminator.
// decimalToRoman(1998, buf) == "MCMXCVIII".
char *decimalToRoman(int n, char *buf) {
  static const char rDigits[4][2] = {
      {'M', '\0'}, // thousands: no five-symbol
      {'C', 'D' }, // hundreds
      {'X', 'L' }, // tens
      {'I', 'V' }, // units
  };

  if (n < 0 || n > 3999) return writeWord(buf, "");
  if (n == 0) return writeWord(buf, "ZERO");

  int digit[4];
  splitDigits(n, digit);

  char *out = buf;
  for (int i = 0; i < 4; i++) {
    // The ten-symbol is the one-symbol of the place above; thousands has none.
    char ten = i > 0 ? rDigits[i - 1][0] : '\0';
    out = appendDigit(out, digit[i], rDigits[i][0], rDigits[i][1], ten);
  }
  *out = '\0';
  return buf;
}

// Returns 1 when s is a canonical numeral of 1..3999 or "", 0 otherwise:
// forms out of order, repeated or left over, and any byte that is no symbol.
// isLegal("CCCX") == 1, isLegal("IIII") == 0.
int isLegal(const char *s) {
  static const char initial[4][2] = {
      {'M', 'M'},
      {'C', 'D'},
      {'X', 'L'},
      {'I', 'V'},
  };
  static const int count[4] = {3, 9, 9, 9};
  static const char *const convTable[4][9] = {
      {"M", "MM", "MMM", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
      {"C", "CC", "CCC", "CD",    "D",     "DC",    "DCC",   "DCCC",  "CM"   },
      {"X", "XX", "XXX", "XL",    "L",     "LX",    "LXX",   "LXXX",  "XC"   },
      {"I", "II", "III", "IV",    "V",     "VI",    "VII",   "VIII",  "IX"   },
  };

  size_t len = strlen(s);
  size_t offset = 0;
  int verdict = 1;
  int place = -1;
  while (verdict == 1 && offset < len) {
    verdict = 0;
    place++;
    while (place <= 3 && s[offset] != initial[place][0] && s[offset] != initial[place][1]) {
      place++;
    }
    if (place == 4) continue;

    // Highest form first, so that "CCC" is taken whole rather than as "C".
    const char *rest = s + offset;
    for (int k = count[place] - 1; k >= 0; k--) {
      const char *form = convTable[place][k];
      if (strstr(rest, form) == rest) {
        verdict = 1;
        offset += strlen(form);
        break;
      }
    }
  }
  return verdict;
}

// The same contract and results as decimalToRoman, by rule from one symbol
// table and only over the places n has. decimalToRoman1(49, buf) == "XLIX".
char *decimalToRoman1(int n, char *buf) {
  static const char rDigits[8] = "IVXLCDM";

  if (n < 0 || n > 3999) return writeWord(buf, "");
  if (n == 0) return writeWord(buf, "ZERO");

  // Digits from the units up, only as many places as n has.
  int digit[4];
  int u = 0;
  for (;;) {
    digit[u] = n % 10;
    n /= 10;
    if (n == 0 || u == 3) break;
    u++;
  }

  char *out = buf;
  // From the most significant collected place (u) down to the units. The
  // loop runs a fixed four times so that it unrolls into one copy per place.
  for (int p = 3; p >= 0; p--) {
    if (p > u) continue;
    const char *sym = &rDigits[2 * p];
    // A thousands digit is at most 3, so its missing ten-symbol is never used.
    out = appendDigit(out, digit[p], sym[0], sym[1], p < 3 ? sym[2] : '\0');
  }
  *out = '\0';
  return buf;
}

// The same contract and results as decimalToRoman, by appending each place's
// form from a table. decimalToRoman2(3888, buf) == "MMMDCCCLXXXVIII".
char *decimalToRoman2(int n, char *buf) {
  static const char *const convTable[4][10] = {
      {"", "M", "MM", "MMM", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
      {"", "C", "CC", "CCC", "CD",    "D",     "DC",    "DCC",   "DCCC",  "CM"   },
      {"", "X", "XX", "XXX", "XL",    "L",     "LX",    "LXX",   "LXXX",  "XC"   },
      {"", "I", "II", "III", "IV",    "V",     "VI",    "VII",   "VIII",  "IX"   },
  };

  if (n < 0 || n > 3999) return writeWord(buf, "");
  if (n == 0) return writeWord(buf, "ZERO");

  buf[0] = '\0';
  int digit[4];
  splitDigits(n, digit);
  for (int i = 0; i < 4; i++) strcat(buf, convTable[i][digit[i]]);
  return buf;
}

// Checks every value 1..3999 through the encoder, the legality check and the
// decoder, printing each failure, the longest numeral and the error count,
// then asserts that known illegal strings are rejected (aborting if not).
void unitTest(void) {
  static const char *const illegalStrs[7] = {"IIV", "XIIX", "VX", "IXL", "XIL", "IVI", "XLXX"};
  char buf[50];
  int errors = 0;
  int maxLen = 0;
  int i;

  for (i = 1; i <= 3999; i++) {
    decimalToRoman(i, buf);
    if (!isLegal(buf) || romanToDecimal(buf) != i) {
      printf("Error: i=%d roman=%s\n", i, buf);
      errors++;
    }
    int len = static_cast<int>(strlen(buf));
    if (len > maxLen) maxLen = len;
  }
  printf("maxLen=%d\n", maxLen);
  printf("unitTest() finished, %d error found from 1 to 3999\n", errors);

  for (i = 0; i < 7; i++) assert(!isLegal(illegalStrs[i]));
}

#ifndef ROMAN_NO_MAIN

#ifdef _WIN32
// The Windows command processor has "pause" built in.
static void pauseConsole(void) { (void)system("pause"); }
#else
#include <sys/select.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>

// Elsewhere no shell has a "pause" command, so wait for one key ourselves,
// and only when someone is at a terminal to read the text and press it.

// What came during the wait: a signal that ends the program (Ctrl-C, Ctrl-\,
// kill, a hangup), Ctrl-Z, and the fg or bg after a stop.
static volatile sig_atomic_t endingSignal = 0;
static volatile sig_atomic_t stopCaught = 0;
static volatile sig_atomic_t continueCaught = 0;

static void noteSignal(int sig) {
  if (sig == SIGTSTP) {
    stopCaught = 1;
  } else if (sig == SIGCONT) {
    continueCaught = 1;
  } else {
    endingSignal = sig;
  }
}

static const int kWaitSignals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGCONT};
enum { kWaitSignalCount = sizeof kWaitSignals / sizeof kWaitSignals[0] };

// Catches the wait's signals and keeps their dispositions in previous. A
// signal the program was started with ignored stays ignored, as its parent
// meant (a shell does that for a job in the background).
static void catchWaitSignals(struct sigaction previous[kWaitSignalCount]) {
  struct sigaction onSignal = {};
  onSignal.sa_handler = noteSignal;
  sigemptyset(&onSignal.sa_mask);
  for (int i = 0; i < kWaitSignalCount; i++) {
    sigaction(kWaitSignals[i], nullptr, &previous[i]);
    if (previous[i].sa_handler != SIG_IGN) sigaction(kWaitSignals[i], &onSignal, nullptr);
  }
}

static void restoreWaitSignals(const struct sigaction previous[kWaitSignalCount]) {
  for (int i = 0; i < kWaitSignalCount; i++) sigaction(kWaitSignals[i], &previous[i], nullptr);
}

// Stops the program, as Ctrl-Z does by default, until fg or bg continues it.
static void stopHere(void) {
  struct sigaction byDefault = {};
  struct sigaction ours = {};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(SIGTSTP, &byDefault, &ours);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, SIGTSTP);
  raise(SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);  // stopped in here, until continued
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  sigaction(SIGTSTP, &ours, nullptr);
}

// Waits, in the terminal's wait mode, for a key; returns 0, or the signal
// that ended the wait instead. The wait's signals are blocked except inside pselect, which
// lets them in (waitMask) and waits in one step, so that one coming at any
// other moment is held until then rather than lost.
static int waitForKey(const struct termios *waitMode, const struct termios *saved,
                      const sigset_t *waitMask) {
  for (;;) {
    fd_set input;
    FD_ZERO(&input);
    FD_SET(STDIN_FILENO, &input);
    int ready = pselect(STDIN_FILENO + 1, &input, nullptr, nullptr, nullptr, waitMask);
    if (ready > 0) {
      // The key ends the wait, and so does the end of the input.
      char key;
      [[maybe_unused]] ssize_t got = read(STDIN_FILENO, &key, 1);
      return 0;
    }
    if (ready < 0 && errno != EINTR) return 0;
    if (endingSignal != 0) return endingSignal;
    // Stopped, the shell has the terminal back as it was before the wait;
    // continued (fg, bg), the wait mode is set again for the key to come.
    if (stopCaught) {
      stopCaught = 0;
      tcsetattr(STDIN_FILENO, TCSANOW, saved);
      stopHere();
      tcsetattr(STDIN_FILENO, TCSANOW, waitMode);
    }
    if (continueCaught) {
      continueCaught = 0;
      tcsetattr(STDIN_FILENO, TCSANOW, waitMode);
    }
  }
}

static void pauseConsole(void) {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return;

  struct termios saved;
  if (tcgetattr(STDIN_FILENO, &saved) != 0) return;
  struct termios waitMode = saved;
  waitMode.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO);
  waitMode.c_cc[VMIN] = 1;
  waitMode.c_cc[VTIME] = 0;

  sigset_t blocked;
  sigset_t outside;
  sigemptyset(&blocked);
  for (int sig : kWaitSignals) sigaddset(&blocked, sig);
  sigprocmask(SIG_BLOCK, &blocked, &outside);
  struct sigaction previous[kWaitSignalCount];
  catchWaitSignals(previous);

  // The wait mode before the prompt appears, so that even the quickest key
  // is not echoed.
  tcsetattr(STDIN_FILENO, TCSANOW, &waitMode);
  fputs("Press any key to continue . . . ", stdout);
  fflush(stdout);
  int ending = waitForKey(&waitMode, &saved, &outside);
  // One key may send several bytes (an arrow's escape sequence, a paste):
  // the rest must not reach the shell after us.
  tcflush(STDIN_FILENO, TCIFLUSH);
  tcsetattr(STDIN_FILENO, TCSANOW, &saved);
  fputs("\n", stdout);
  fflush(stdout);
  // With the terminal restored, a signal still held takes its usual effect.
  restoreWaitSignals(previous);
  sigprocmask(SIG_SETMASK, &outside, nullptr);
  if (ending != 0) raise(ending);
}
#endif

// Makes sure the text reached standard output; returns the exit status.
static int checkOutput(void) {
  // Written line by line (stdbuf -oL), the text met its error at the last
  // write already, and nothing is left for fflush to fail on.
  int earlier = errno;
  errno = 0;
  if (fflush(stdout) == 0 && !ferror(stdout)) return 0;
  int error = errno != 0 ? errno : earlier;
  fprintf(stderr, "roman: write error: %s\n", error != 0 ? strerror(error) : "output failed");
  return 1;
}

int main() {
  char buf[50];
  int i;

  printf("XVII =  %d\n", romanToDecimal("XVII"));
  printf("MCMXCVIII =  %d\n", romanToDecimal("MCMXCVIII"));
  for (i = 0; i <= 10; i++) printf("%3d: %s\n", i, decimalToRoman(i, buf));
  for (i = 39; i <= 50; i++) printf("%3d: %s\n", i, decimalToRoman(i, buf));
  unitTest();

  // Flushed and checked before the pause, whose own prompt writes after ours.
  int status = checkOutput();
  pauseConsole();
  return status;
}

#endif
