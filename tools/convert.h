// The conversion engine of roman-convert: values and lines in, converted
// lines and messages out, in bounded memory whatever the length of a line.

#ifndef ROMAN_CONVERT_H
#define ROMAN_CONVERT_H

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace romanconvert {

enum class InvalidMode { Fail, Abort, Warn, Ignore };

struct Options {
  bool lower = false;    // numerals written in lowercase
  bool unicode = false;  // numerals written with U+2160.. characters
  size_t field = 0;      // the field to convert, from 1; 0 converts the whole line
  int delimiter = -1;    // the byte that splits fields; -1 splits at blanks
  InvalidMode invalid = InvalidMode::Fail;
};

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
    memcpy(buffer_.data() + used_, data, size);
    used_ += size;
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

// Bytes whose fate is decided later (copied or dropped), held in memory up to
// a bound and in a temporary file past it.
class Hold {
 public:
  Hold() = default;
  Hold(const Hold &) = delete;
  Hold &operator=(const Hold &) = delete;
  ~Hold();

  void write(const char *data, size_t size);
  size_t size() const { return memory_.size() + spilled_; }
  // Writes the bytes from offset from on to sink, which has write(data, size).
  template <class Sink>
  void copyTo(Sink &sink, size_t from = 0);
  void clear();

 private:
  size_t readSpill(size_t offset, char *to, size_t size);

  std::string memory_;
  FILE *spill_ = nullptr;
  size_t spilled_ = 0;
  bool atEnd_ = true;  // the spill file's position is at its end
};

template <class Sink>
void Hold::copyTo(Sink &sink, size_t from) {
  if (from < memory_.size()) sink.write(memory_.data() + from, memory_.size() - from);
  char block[1 << 14];
  for (size_t at = from > memory_.size() ? from - memory_.size() : 0; at < spilled_;) {
    size_t want = spilled_ - at < sizeof block ? spilled_ - at : sizeof block;
    size_t got = readSpill(at, block, want);
    if (got == 0) break;
    sink.write(block, got);
    at += got;
  }
}

// The value of upper (uppercase symbols) when it is a canonical numeral of 1
// to 3999, else 0. Canonical means being the text decimalToRoman writes for
// the value romanToDecimal reads from it: isLegal's verdict for every
// non-empty text, at a fraction of its cost.
int canonicalValue(std::string_view upper);

// Converts standard input line by line (feed, then finish) or one argument
// at a time, writing results to out and messages to diag.
class Converter {
 public:
  Converter(const Options &options, Output &out, Output &diag);

  void feed(const char *data, size_t size);  // input in chunks of any size
  void finish();                             // end of input
  void convertArgument(std::string_view value);

  bool stopped() const { return stopped_; }   // an invalid value under --invalid=abort
  bool anyFailed() const { return failed_; }  // an invalid value that sets the exit status
  bool flushEachLine = false;                 // for input typed at a terminal

 private:
  enum class Phase { Before, Value, After };
  enum class Shape { Empty, Digits, Minus, MinusDigits, Letters, Other };

  struct EmitSink;

  void beginLine();
  void lineData(const char *data, size_t size, bool wholeLine = false);
  void convertWholeLine(const char *data, size_t size);
  void endLine(std::string_view ending);
  void valueByte(char c);
  void classify(char c);
  void passThroughFromHere();
  void endValue();
  bool fieldEnds(char c) const;
  void emit(const char *data, size_t size);
  void emit(std::string_view text) { emit(text.data(), text.size()); }
  void report(std::string_view reason);
  std::string shownValue() const;

  // Fills result with the conversion of the value's text; returns "" when it
  // converted, else the reason it did not.
  std::string verdict(std::string_view text, std::string &result) const;
  void writeNumeral(int n, std::string &to) const;

  Options options_;
  Output &out_;
  Output &diag_;
  bool argumentMode_ = false;
  bool holdLine_ = false;  // the line's output waits for its verdict
  bool stopped_ = false;
  bool failed_ = false;
  bool heldCR_ = false;
  bool lineStarted_ = false;
  size_t lineNumber_ = 0;

  // The current line.
  Hold line_;
  Phase phase_ = Phase::Before;
  size_t field_ = 0;  // the field the line is in
  bool inBlankRun_ = true;
  bool lineInvalid_ = false;

  // The value being converted.
  Hold value_;                // its raw bytes, while the verdict is pending
  bool passThrough_ = false;  // known invalid: its bytes go straight out
  bool valueStarted_ = false;
  size_t pendingBlanks_ = 0;
  size_t valueEnd_ = 0;  // bytes of value_ up to its last non-blank
  Shape shape_ = Shape::Empty;
  int utf8Pending_ = 0;  // continuation bytes still due in a U+2160.. character
  std::string text_;     // the value without its leading zeros, up to a bound
  bool textCut_ = false;
  bool nonRoman_ = false;  // a letter that is no symbol
  std::string shown_;      // its first bytes, for messages
  bool shownCut_ = false;
};

}  // namespace romanconvert

#endif
