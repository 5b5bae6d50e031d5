// The conversion engine of roman-convert, as stages that each take their
// inputs as arguments and return a named result:
//
//   reading       LineReader   blocks in, pieces of lines and their endings out
//   field cursor  FieldCursor  which bytes of a piece are the value, which are copied
//   value         Value        the value's bytes held, its text, what a message shows
//   verdict       judge        the value's text and the options to a result
//   output        LineWriter, Output, Messages
//
// Converter strings them together for standard input and for arguments. A
// line of any length goes through in bounded memory.

#ifndef ROMAN_CONVERT_H
#define ROMAN_CONVERT_H

#include <roman.hpp>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace romanconvert {

enum class InvalidMode { Fail, Abort, Warn, Ignore };

struct Options {
  bool lower = false;     // numerals written in lowercase
  bool unicode = false;   // numerals written with U+2160.. characters
  size_t field = 0;       // the field to convert, from 1; 0 converts the whole line
  int delimiter = -1;     // the byte that splits fields; -1 splits at blanks
  size_t header = 0;      // lines at the start of standard input copied unchanged
  bool vinculum = false;  // numbers up to 3,999,999, with bars over the thousands
  InvalidMode invalid = InvalidMode::Fail;
};

// The largest number converted: 3999, or with the vinculum 3,999,999.
inline int largestValue(const Options &options) { return options.vinculum ? 3999999 : 3999; }

// ---------------------------------------------------------------- output

// A byte sink, buffered into blocks: to a stream, or kept in memory (when
// constructed without one). The first write error is kept and later writes
// are dropped.
class Output {
 public:
  Output() = default;
  explicit Output(FILE *file) : file_(file), buffer_(kBlock) {}
  Output(const Output &) = delete;
  Output &operator=(const Output &) = delete;

  void write(const char *data, size_t size) {
    if (size == 0) return;
    if (size > buffer_.size() - used_) {
      makeRoom(size);
      if (error_ != 0) return;
    }
    char *to = buffer_.data() + used_;
    used_ += size;
    // Most writes are a numeral or a line ending: copied without a call.
    if (size >= 8 && size <= 16) {
      memcpy(to, data, 8);
      memcpy(to + size - 8, data + size - 8, 8);
    } else if (size < 8) {
      for (size_t k = 0; k < size; k++) to[k] = data[k];
    } else {
      memcpy(to, data, size);
    }
  }
  void write(std::string_view text) { write(text.data(), text.size()); }
  bool flush();  // hands what is buffered to the stream; false on a write error
  bool failed() const { return error_ != 0; }
  int error() const { return error_; }
  std::string_view text() const { return {buffer_.data(), used_}; }  // kept in memory

 private:
  static constexpr size_t kBlock = 1 << 16;
  void makeRoom(size_t size);

  FILE *file_ = nullptr;
  std::vector<char> buffer_;
  size_t used_ = 0;
  int error_ = 0;
};

// Where every message goes: "PROGRAM: TEXT" and a newline, written out at
// once. The program's name is given here and nowhere else.
class Messages {
 public:
  Messages(std::string_view program, Output &to) : program_(program), to_(to) {}
  void report(std::string_view text);
  std::string_view program() const { return program_; }

 private:
  std::string_view program_;
  Output &to_;
};

// Bytes whose fate is decided later, held in memory up to a bound and past
// it in a temporary file (made in $TMPDIR, else /tmp, and unlinked at once).
// Every write, seek and read of the file is checked: the first failure is
// kept as error() and makes write and copyTo return false.
class Hold {
 public:
  Hold() = default;
  Hold(const Hold &) = delete;
  Hold &operator=(const Hold &) = delete;
  ~Hold();

  bool write(std::string_view bytes);
  size_t size() const { return memory_.size() + spilled_; }
  // Writes the bytes [from, to) to sink, which has write(std::string_view).
  template <class Sink>
  bool copyTo(Sink &sink, size_t from, size_t to);
  void clear();
  int error() const { return error_; }

 private:
  bool spill(std::string_view bytes);
  size_t readSpill(size_t offset, char *to, size_t size);
  bool fail(int error);

  std::string memory_;
  FILE *file_ = nullptr;
  size_t spilled_ = 0;
  bool atEnd_ = true;  // the file's position is at the end of what it holds
  int error_ = 0;
};

template <class Sink>
bool Hold::copyTo(Sink &sink, size_t from, size_t to) {
  if (error_ != 0) return false;
  if (from < memory_.size()) {
    size_t end = to < memory_.size() ? to : memory_.size();
    sink.write(std::string_view(memory_).substr(from, end - from));
  }
  char block[1 << 14];
  size_t at = from > memory_.size() ? from - memory_.size() : 0;
  size_t stop = to > memory_.size() ? to - memory_.size() : 0;
  while (at < stop) {
    size_t want = stop - at < sizeof block ? stop - at : sizeof block;
    if (readSpill(at, block, want) != want) return false;
    sink.write(std::string_view(block, want));
    at += want;
  }
  return true;
}

// ---------------------------------------------------------------- reading

// A piece of a line: its bytes and, when the line ends with it, its ending.
struct LinePiece {
  std::string_view bytes;   // without the ending
  std::string_view ending;  // "\n", "\r\n", or "" for a last line without one
  bool ends = false;        // the line ends here
  bool starts = false;      // the line starts here
};

// Cuts blocks of input into lines. A CR is part of the ending only before
// LF; one that ends a block waits for the next block to tell.
class LineReader {
 public:
  // The next piece of rest, which it advances past the piece; rest must not
  // be empty.
  LinePiece next(std::string_view &rest);
  // At the end of input: the end of a last line without a newline (ends is
  // false when no line is open).
  LinePiece finish();

 private:
  bool heldCR_ = false;
  bool open_ = false;  // a line has begun and not ended
};

// ---------------------------------------------------------------- field cursor

// Where the value lies in a piece of a line.
struct FieldSplit {
  std::string_view before;  // copied as it is, ahead of the value
  std::string_view value;   // the value's bytes in this piece
  std::string_view after;   // copied as it is, after the value
  bool inValue = false;     // some of the piece is the value's (even no bytes of it)
  bool valueEnds = false;   // the value ends in this piece, before its end
};

// Walks a line's fields: the whole line is the value without --field; with
// it, fields are runs of non-blanks, or with a delimiter the bytes between
// delimiters (the delimiter copied with the field before it).
class FieldCursor {
 public:
  explicit FieldCursor(const Options &options);
  void startLine(bool copyWhole);  // copyWhole: no value in this line
  FieldSplit split(std::string_view piece);

 private:
  enum class Phase { Before, Value, After };
  bool endsField(char c) const;

  size_t wanted_;
  int delimiter_;
  Phase phase_ = Phase::Before;
  size_t field_ = 0;  // the field the cursor is in
  bool inBlankRun_ = true;
};

// ---------------------------------------------------------------- verdict

// What a text is made of, byte by byte: digits, a minus sign and digits,
// Roman numeral symbols (I V X L C D M in either case and U+2160..U+217F,
// with bars when they are allowed: U+0305 after a symbol, never after a
// character that stands for several), or anything else (a blank inside
// included).
enum class Makeup { Empty, Digits, MinusDigits, Symbols, Other };

class MakeupScan {
 public:
  MakeupScan() = default;
  explicit MakeupScan(bool bars) : bars_(bars) {}
  void add(std::string_view bytes);
  Makeup result() const { return due_ != 0 ? Makeup::Other : makeup_; }

 private:
  void addByte(unsigned char u);
  bool bars_ = false;
  Makeup makeup_ = Makeup::Empty;
  int due_ = 0;          // bytes still due of a U+2160.. character or a bar
  bool barDue_ = false;  // those are a bar's
  bool mayBar_ = false;  // the last character was one symbol, which a bar may follow
};

// The value of a text of symbols (Makeup::Symbols) by the subtractive rule,
// as romanToDecimal reads: each symbol is subtracted when a larger one
// follows, else added; a Unicode character counts as the symbols it stands
// for, and a barred symbol 1000 times its value. Fed in pieces of any size.
class SymbolSum {
 public:
  SymbolSum() = default;
  explicit SymbolSum(int largest) : largest_(largest) {}
  void add(std::string_view bytes);
  int value() const;  // the value when it is 1..largest, else 0

 private:
  void addByte(unsigned char u);
  void symbol(int value);  // a symbol read; bars may follow it
  void settle();           // the symbol read last is final

  int largest_ = 3999;
  long long committed_ = 0;  // the symbols whose sign is decided
  long long last_ = 0;       // the symbol before, decided by the next
  long long pending_ = 0;    // the symbol read last, which bars may follow
  bool barred_ = false;      // pending_ has its bar
  int due_ = 0;              // bytes still due of a U+2160.. character or a bar
  bool barDue_ = false;
  bool tooLarge_ = false;
};

// The value's text as the verdict reads it: without the blanks around it. A
// text too long to keep (far longer than any valid one) comes cut, with what
// all of it is made of and what its symbols make.
struct ValueText {
  std::string_view text;
  bool cut = false;
  Makeup makeup = Makeup::Empty;  // when cut: of the whole text
  int sum = 0;                    // when cut: its SymbolSum value
};

enum class Reason { Converted, Blank, OutOfRange, NotCanonical, NotAValue };

// What becomes of a value: its conversion, or why there is none.
struct Verdict {
  Reason reason = Reason::Blank;
  // Converted: the result. NotCanonical: the canonical numeral of what the
  // symbols make by the subtractive rule, when that is 1..largestValue
  // (else empty).
  char text[roman::max_size];  // the first size bytes
  size_t size = 0;
  int suggested = 0;  // NotCanonical: that value

  std::string_view result() const { return {text, size}; }
};

// The verdict on a value's text: a number of 0..largestValue (leading zeros
// allowed) becomes its canonical numeral in the options' style, a canonical
// numeral (with bars under --vinculum) or ZERO its decimal value. Pure: the
// same text and options always give the same verdict.
Verdict judge(const ValueText &value, const Options &options);

// The reason's words, as a message gives them.
std::string reasonText(const Verdict &verdict, const Options &options);

// A value's text as a message shows it: bytes that are not printable ASCII
// as \xHH (DEL included), the Unicode Roman numerals as themselves, and a
// symbol's bars (U+0305 after it) too; cut after 40 characters (a symbol and
// its bars count as one) with "..." (also when more is true).
std::string shownText(std::string_view text, bool more);

// ---------------------------------------------------------------- value and line

// Where a line's bytes go: straight to the output, or (under
// --invalid=abort) held until the line's end says whether it is written.
class LineWriter {
 public:
  LineWriter(Output &out, bool holdLines) : out_(out), holdLines_(holdLines) {}
  void write(std::string_view bytes) {
    if (!holdLines_) {
      out_.write(bytes.data(), bytes.size());
    } else if (!dropped_) {
      held_.write(bytes);
    }
  }
  void dropLine() { dropped_ = holdLines_; }  // what the line writes is not written
  bool endLine();                             // false on a temporary file error
  int error() const { return held_.error(); }

 private:
  Output &out_;
  bool holdLines_;
  bool dropped_ = false;
  Hold held_;
};

// A value as it streams in: its bytes are held until its verdict, unless
// they come in one piece; a value found too long to be valid is written
// through as it comes.
class Value {
 public:
  explicit Value(const Options &options)
      : keepBlanks_(options.field != 0), bars_(options.vinculum), largest_(largestValue(options)) {}
  void start();
  // The next bytes of the value; whole when they are all of it. Returns
  // false on a temporary file error.
  bool add(std::string_view bytes, bool whole, LineWriter &line);
  // Ends the value: writes its conversion, or its bytes unchanged, and
  // returns its verdict. A temporary file error shows in error().
  Verdict end(const Options &options, LineWriter &line);
  // The value's text as a message shows it.
  std::string shown() const;
  int error() const { return held_.error(); }

 private:
  void scan(std::string_view bytes);
  void addText(char c);
  void copy(size_t from, size_t to, LineWriter &line);  // bytes of the value
  void passThrough(LineWriter &line);

  bool keepBlanks_;  // inside a field the blanks around the value stay
  bool bars_;        // symbols may have bars
  int largest_;

  // What is known of the value so far; start() makes it new.
  struct State {
    bool isWhole = false;   // it came in one piece, whole
    bool passing = false;   // found invalid: its bytes went through
    size_t size = 0;        // bytes of the value so far
    size_t lead = 0;        // blanks before its first non-blank
    size_t end = 0;         // offset after its last non-blank
    bool started = false;   // a non-blank has come
    bool blankDue = false;  // blanks after the text so far
    bool zeros = false;     // the text so far is a run of zeros, kept as one
    bool cut = false;       // text_ holds only the first bytes
    bool shownCut = false;  // shown_ holds only the first bytes
  };
  State state_;
  std::string_view whole_;  // the value, when it came in one piece
  Hold held_;               // its bytes, when it came in pieces
  std::string text_;        // its text, runs of leading zeros and inner blanks as one
  std::string shown_;       // its first bytes from the first non-blank
  MakeupScan cutMakeup_;    // once the text is cut: of the whole text
  SymbolSum cutSum_;        // likewise
};

// Converts standard input line by line (feed, then finish) or one argument
// at a time, writing results to out and reporting invalid values and
// temporary file errors to messages.
class Converter {
 public:
  Converter(const Options &options, Output &out, Messages &messages);

  void feed(std::string_view block);  // input in blocks of any size
  void finish();                      // end of input
  void convertArgument(std::string_view value);

  // It stops at an invalid value under --invalid=abort, and at a temporary
  // file error (reported).
  bool stopped() const { return stopped_; }
  bool anyFailed() const { return failed_; }  // something that sets the exit status to 1

 private:
  void piece(const LinePiece &piece, bool argument);
  bool endValue(bool argument);  // false on a temporary file error
  void endLine(std::string_view ending);
  void fileError(int error);

  Options options_;
  Messages &messages_;
  LineReader reader_;
  FieldCursor cursor_;
  Value value_;
  LineWriter line_;
  size_t lineNumber_ = 0;
  bool inValue_ = false;  // the line's value has begun and not ended
  bool lineInvalid_ = false;
  bool stopped_ = false;
  bool failed_ = false;
};

}  // namespace romanconvert

#endif
