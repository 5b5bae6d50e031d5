// roman-convert's road. Each line of standard input, and each argument,
// takes the same steps:
//
//   convertText  cuts the input into lines, each with its ending
//   line         walks the line's fields (nextField says where the next lies)
//   value        judges a chosen field (judge, in verdict.h) and writes its
//                conversion, or the field as it came
//   words        with --words, converts the values that stand as words in a
//                chosen field (roman::word_reader) and copies the rest
//
// A chosen field is judged whole, in place in the block read when it lies
// there; one that a read cuts is held until its end, and one longer than
// options.longestField is copied through as it comes. Output is the one
// writer of results, Messages the one writer of messages.

#ifndef ROMAN_CONVERT_CONVERT_H
#define ROMAN_CONVERT_CONVERT_H

#include "options.h"
#include "verdict.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace romanconvert {

// A byte sink, buffered into blocks: to a stream, or kept in memory (when
// constructed without one). The first write error is kept and later writes
// are dropped.
class Output {
 public:
  Output() = default;
  explicit Output(FILE *file) : file_(file), buffer_(kBlock) {}
  Output(const Output &) = delete;
  Output &operator=(const Output &) = delete;

  // Most writes are a numeral, a number or a line ending: up to two moves
  // that may overlap, not a call to memcpy (perf put a twelfth of a line's
  // time in that call), and in the caller, which g++ would not do itself:
  // that takes a tenth off the time of a line of values (bench/compare.sh's
  // input, medians of nine runs).
  ROMAN_CONVERT_INLINE void write(std::string_view bytes) {
    const size_t n = bytes.size();
    if (n > 16 || buffer_.size() - used_ < 16) {
      writeLong(bytes);
      return;
    }
    char *to = buffer_.data() + used_;
    const char *from = bytes.data();
    used_ += n;
    if (n >= 8) {
      std::memcpy(to, from, 8);
      std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(to, from, 4);
      std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n != 0) {
      to[0] = from[0];
      to[n / 2] = from[n / 2];
      to[n - 1] = from[n - 1];
    }
  }
  bool flush();  // hands what is buffered to the stream; false on a write error
  bool failed() const { return error_ != 0; }
  int error() const { return error_; }
  std::string_view text() const { return {buffer_.data(), used_}; }  // kept in memory

 private:
  static constexpr size_t kBlock = 1 << 16;
  bool makeRoom(size_t size);
  void writeLong(std::string_view bytes);

  FILE *file_ = nullptr;
  std::vector<char> buffer_;
  size_t used_ = 0;
  int error_ = 0;
};

// Where every message goes: "PROGRAM: TEXT" and a newline, written out at
// once, after what results holds, so that a message follows the output
// before it, as GNU error() has it. The program's name is given here and
// nowhere else.
class Messages {
 public:
  Messages(std::string_view program, Output &to, Output *results = nullptr)
      : program_(program), to_(to), results_(results) {}
  void report(std::string_view text);
  void reportUsage(std::string_view error);  // and how to see the usage
  std::string_view program() const { return program_; }

 private:
  std::string_view program_;
  Output &to_;
  Output *results_;
};

// Converts standard input (feed, then finish) or one argument at a time,
// writing results to out and reporting invalid values to messages.
class Converter {
 public:
  Converter(const Options &options, Output &out, Messages &messages);

  void feed(std::string_view block);  // input in blocks of any size
  void finish();                      // end of input
  // Input cut short, as by a read error: what is held, the line or field
  // the cut falls in, goes out as it came, with no ending added.
  void cutShort();
  // Returns whether a value in it converted: a field judged valid, or under
  // --words a word with a value.
  bool convertArgument(std::string_view value);

  // At an invalid value under --invalid=abort, or when the output failed
  // before a message.
  bool stopped() const { return stopped_; }
  bool anyFailed() const { return failed_; }  // an invalid value that sets the exit status to 1

 private:
  enum class Split { Whole, Delimiter, Blanks };

  // Where the next field of a line lies: the bytes from the cursor to start
  // separate it from the one before; closed when its end is in the text.
  struct Field {
    size_t start;
    size_t end;
    size_t number;
    bool closed;
  };

  size_t convertText(std::string_view text, bool atEnd);  // returns the bytes it used
  size_t line(std::string_view content, bool ends);       // likewise, of a line's content
  template <bool byWords>
  size_t fields(std::string_view content, bool ends);  // the line's fields from the cursor on
  Field nextField(std::string_view content, size_t at, bool ends) const;
  bool chosen(size_t number) const;
  bool mayEndAField(std::string_view bytes) const;
  void value(std::string_view field);
  void pass(std::string_view bytes);
  size_t words(std::string_view text, bool starts, bool ends, const char *&copied,
               bool lines = false);
  // Reports an invalid value, shown by its text (of a value too long, its
  // first bytes); false when the command stops here.
  bool report(const Verdict &verdict, std::string_view text);
  bool report(Reason reason, std::string_view text);
  ROMAN_CONVERT_INLINE void write(std::string_view bytes) { out_.write(bytes); }

  Options options_;
  Output &out_;
  Messages &messages_;
  Split split_;
  char recordEnd_;       // a newline, or a NUL with -z
  std::string held_;     // the end of the last block: a chosen field yet to end, or a CR
  size_t heldLeft_ = 0;  // what was held after it was last read

  // The line in progress.
  bool argument_ = false;
  bool inLine_ = false;
  size_t lineNumber_ = 0;
  size_t field_ = 0;       // the field the cursor is in, or has passed
  bool inField_ = false;   // split at blanks: some of field_ is behind the cursor
  bool copyRest_ = false;  // nothing more of the line is converted
  // A field too long to judge, copied through as it comes.
  bool passing_ = false;
  bool passReported_ = false;
  std::string passHead_;  // its first bytes, which its message shows
  // Under --words: the values in the chosen field in progress.
  roman::word_reader words_;

  bool stopped_ = false;
  bool failed_ = false;
  bool converted_ = false;  // a value converted since the argument began
};

}  // namespace romanconvert

#endif
