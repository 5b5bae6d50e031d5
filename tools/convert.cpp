// roman-convert's road: lines, fields and values, and their one writer.

#include "convert.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace romanconvert {

namespace {

// The bytes [from, to) of text, unchecked.
std::string_view slice(std::string_view text, size_t from, size_t to) {
  return {text.data() + from, to - from};
}

}  // namespace

bool Output::makeRoom(size_t size) {
  if (error_ != 0) return false;
  if (file_ != nullptr && !flush()) return false;
  // In memory, or a piece larger than a block: the buffer grows.
  if (size > buffer_.size() - used_) buffer_.resize(std::max(2 * buffer_.size(), used_ + size));
  return true;
}

void Output::writeLong(std::string_view bytes) {
  if (bytes.empty()) return;
  if (bytes.size() > buffer_.size() - used_ && !makeRoom(bytes.size())) return;
  std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

bool Output::flush() {
  if (file_ == nullptr || error_ != 0) return error_ == 0;
  errno = 0;
  if (used_ != 0 && fwrite(buffer_.data(), 1, used_, file_) != used_) error_ = errno ? errno : EIO;
  used_ = 0;
  if (error_ == 0 && fflush(file_) != 0) error_ = errno ? errno : EIO;
  return error_ == 0;
}

void Messages::report(std::string_view text) {
  if (results_ != nullptr) results_->flush();
  to_.write(program_);
  to_.write(": ");
  to_.write(text);
  to_.write("\n");
  to_.flush();
}

void Messages::reportUsage(std::string_view error) {
  report(error);
  to_.write("Try '");
  to_.write(program_);
  to_.write(" --help' for more information.\n");
  to_.flush();
}

Converter::Converter(const Options &options, Output &out, Messages &messages)
    : options_(options),
      out_(out),
      messages_(messages),
      words_(styleOf(options_), options_.longestField) {
  split_ = !options_.delimiter.empty() ? Split::Delimiter
           : options_.fields.empty()   ? Split::Whole
                                       : Split::Blanks;
  recordEnd_ = options_.zeroTerminated ? '\0' : '\n';
  // The whole line is field 1, as is the field chosen by a delimiter alone.
  if (options_.fields.empty()) options_.fields.push_back({1, 1});
  // In running text numerals become numbers; numbers become numerals only
  // when asked for, as a number in prose is seldom meant as a numeral.
  if (options_.words && options_.to == ToMode::Flip) options_.to = ToMode::Decimal;
}

void Converter::feed(std::string_view block) {
  while (!block.empty() && !stopped_) {
    if (held_.empty()) {
      size_t used = convertText(block, false);
      held_.assign(block.substr(used));
      heldLeft_ = held_.size();
      return;
    }
    // What was held, and as much of the block as the bound allows: a chosen
    // field of up to longestField bytes and a CR after it (under --words, a
    // word, a hyphen and another word), with room to read as much again
    // behind it, so that each round either ends the field or finds it too
    // long.
    const size_t holdLimit = 2 * (options_.longestField + 16);
    std::string_view more = block.substr(0, std::min(block.size(), holdLimit - held_.size()));
    held_.append(more);
    block.remove_prefix(more.size());
    // Nothing is decided until a line or field may end, or the field is too
    // long (under --words, what is held has doubled or is all that may be):
    // reading what is held again for each small read would make a long
    // field cost the square of its length.
    const size_t readAgain = options_.words ? 2 * heldLeft_ : options_.longestField + 1;
    if (!mayEndAField(more) && held_.size() <= readAgain && held_.size() < holdLimit) continue;
    held_.erase(0, convertText(held_, false));
    heldLeft_ = held_.size();
  }
}

bool Converter::mayEndAField(std::string_view bytes) const {
  if (memchr(bytes.data(), recordEnd_, bytes.size()) != nullptr) return true;
  if (split_ == Split::Delimiter) {
    // A delimiter of several bytes that reads cut ends in the last of them.
    return memchr(bytes.data(), options_.delimiter.back(), bytes.size()) != nullptr;
  }
  return split_ == Split::Blanks && std::any_of(bytes.begin(), bytes.end(), isBlank);
}

void Converter::finish() {
  if (!stopped_) convertText(held_, true);
  held_.clear();
}

void Converter::cutShort() {
  if (!stopped_) write(held_);
  held_.clear();
}

bool Converter::convertArgument(std::string_view value) {
  if (stopped_) return false;
  argument_ = true;
  converted_ = false;
  // An argument has no file structure that a blank could belong to.
  if (std::all_of(value.begin(), value.end(), isBlank)) {
    if (!options_.words && !report(Reason::NotAValue, {})) return false;
    write(value);
  } else {
    line(value, true);
  }
  if (!stopped_) write({&recordEnd_, 1});
  return converted_;
}

size_t Converter::convertText(std::string_view text, bool atEnd) {
  argument_ = false;
  const char end = recordEnd_;
  // A CR before a newline makes CRLF; records that end with a NUL have none.
  const bool crlf = end == '\n';
  // The bytes from unwritten up to at go out as they came, and are not
  // written yet: under --words whole lines that hold no value go out in one
  // piece, not a line at a time, which takes an eighth off roman-convert -w
  // on bench/prose.sh's text (medians of seven runs).
  const char *unwritten = text.data();
  const auto writeUnwritten = [&](const char *upTo) {
    write({unwritten, static_cast<size_t>(upTo - unwritten)});
  };
  size_t at = 0;
  while (!stopped_ && (at < text.size() || (atEnd && inLine_))) {
    std::string_view rest = slice(text, at, text.size());
    // A whole line that begins here, past the header, is its one field.
    const bool wholeLine = split_ == Split::Whole && !inLine_ && lineNumber_ >= options_.header;
    // Under --words the block's whole lines go to the reader at once, and at
    // the input's end the last one too, which goes from one into the next
    // within a call: roman-convert -w takes 0.143 s so on bench/prose.sh's
    // text, against 0.171 s a line at a time (medians of 11). Nothing is
    // reported under --words, so no line number is read past the header,
    // and these lines are not counted.
    if (wholeLine && options_.words) {
      // 0 when no line ends here and more input follows.
      const size_t lines = atEnd ? rest.size() : rest.rfind(end) + 1;
      if (lines != 0) {
        words(slice(rest, 0, lines), true, true, unwritten, true);
        at += lines;
        continue;
      }
    }
    const void *newline = memchr(rest.data(), end, rest.size());
    if (newline == nullptr && !atEnd) {
      writeUnwritten(rest.data());
      // The line goes on in the next block; a CR that ends this one may yet begin CRLF.
      return at + line(slice(rest, 0, rest.size() - (crlf && rest.back() == '\r')), false);
    }
    size_t size = newline == nullptr
                      ? rest.size()
                      : static_cast<size_t>(static_cast<const char *>(newline) - rest.data());
    size_t ending = newline == nullptr ? 0 : 1;
    if (crlf && ending != 0 && size > 0 && rest[size - 1] == '\r') {
      size--;
      ending = 2;
    }
    const std::string_view content = slice(rest, 0, size);
    at += size + ending;
    // A whole line of values goes to its step at once, not through the walk
    // of fields, which takes a sixth off the time of a line of values
    // (bench/compare.sh's input, medians of nine runs).
    if (wholeLine && !options_.words && size <= options_.longestField) {
      lineNumber_++;
      value(content);
    } else {
      writeUnwritten(rest.data());
      line(content, true);
    }
    if (!stopped_) write(slice(rest, size, size + ending));
    unwritten = text.data() + at;
  }
  if (!stopped_) writeUnwritten(text.data() + at);
  return at;
}

size_t Converter::line(std::string_view content, bool ends) {
  if (!inLine_) {
    inLine_ = true;
    if (!argument_) lineNumber_++;
    field_ = split_ == Split::Blanks ? 0 : 1;
    inField_ = false;
    copyRest_ = !argument_ && lineNumber_ <= options_.header;
  }
  // One walk of the fields for values and one for words: with the words'
  // branch in it, the road of values took 4% more instructions a line
  // (callgrind, 500,000 lines of compare.sh's input, g++ 12 -O3 with LTO).
  return options_.words ? fields<true>(content, ends) : fields<false>(content, ends);
}

template <bool byWords>
size_t Converter::fields(std::string_view content, bool ends) {
  size_t at = 0;
  while (!stopped_) {
    if (copyRest_) {
      write(slice(content, at, content.size()));
      break;
    }
    Field f = nextField(content, at, ends);
    if (f.start != at) write(slice(content, at, f.start));
    if (f.start == content.size() && split_ == Split::Blanks && !inField_) break;  // no more fields
    std::string_view bytes = slice(content, f.start, f.end);
    const bool isChosen = chosen(f.number);
    // A chosen field that the block cuts waits for the rest of it; under
    // --words only what its words leave undecided waits.
    if (!byWords && isChosen && !f.closed && !passing_ && bytes.size() <= options_.longestField) {
      return f.start;
    }
    const bool starts = !inField_;
    field_ = f.number;
    inField_ = true;
    if (!isChosen) {
      write(bytes);
    } else if (byWords) {
      const char *copied = bytes.data();
      const size_t used = words(bytes, starts, f.closed, copied);
      write({copied, static_cast<size_t>(bytes.data() + used - copied)});
      if (!f.closed) return f.start + used;
    } else if (passing_ || bytes.size() > options_.longestField) {
      pass(bytes);
    } else {
      value(bytes);
    }
    if (stopped_) break;
    if (!f.closed) return f.end;
    passing_ = false;
    inField_ = false;
    copyRest_ = f.number >= options_.fields.back().last;
    at = f.end;
    if (at == content.size()) break;
    if (split_ == Split::Delimiter) {
      write(slice(content, at, at + options_.delimiter.size()));
      at += options_.delimiter.size();
      field_++;
    }
  }
  if (ends) inLine_ = false;
  return content.size();
}

// Inline, so that each walk has it in its loop: called, it cost 7% more.
inline Converter::Field Converter::nextField(std::string_view content, size_t at, bool ends) const {
  Field f{at, content.size(), field_, false};
  if (split_ == Split::Delimiter) {
    const std::string &delimiter = options_.delimiter;
    f.end = std::min(content.find(delimiter, at), content.size());
    // The start of a delimiter that the text cuts waits for the rest of it.
    if (f.end == content.size() && !ends) {
      for (size_t k = std::min(delimiter.size() - 1, content.size() - at); k > 0; k--) {
        if (content.compare(content.size() - k, k, delimiter, 0, k) == 0) {
          f.end = content.size() - k;
          break;
        }
      }
      return f;
    }
  } else if (split_ == Split::Blanks) {
    if (!inField_) {
      while (f.start < content.size() && isBlank(content[f.start])) f.start++;
      f.number = field_ + 1;
    }
    f.end = f.start;
    while (f.end < content.size() && !isBlank(content[f.end])) f.end++;
  }
  f.closed = f.end < content.size() || ends;
  return f;
}

bool Converter::chosen(size_t number) const {
  for (const FieldRange &range : options_.fields) {
    if (number >= range.first && number <= range.last) return true;
  }
  return false;
}

// A chosen field, whole: its conversion (inside a field with the blanks
// around the value), or its bytes as they came.
void Converter::value(std::string_view field) {
  size_t lead = 0;
  while (lead < field.size() && isBlank(field[lead])) lead++;
  size_t end = field.size();
  while (end > lead && isBlank(field[end - 1])) end--;
  Verdict verdict = judge(slice(field, lead, end), options_);
  if (verdict.reason == Reason::Converted) {
    converted_ = true;
    // The whole line is the value; a field keeps the blanks around it.
    const bool keepBlanks = split_ != Split::Whole;
    if (keepBlanks) write(slice(field, 0, lead));
    write(verdict.result());
    if (keepBlanks) write(slice(field, end, field.size()));
    return;
  }
  if (verdict.reason != Reason::Blank && !report(verdict, slice(field, lead, end))) return;
  write(field);
}

// A chosen field under --words, or the part of it the block holds (starts:
// its first part; ends: its last): the values that stand as words in it
// converted, each after the bytes from copied up to it, which go out as they
// came; copied is left where those still to be written begin. Nothing in it
// is invalid, so nothing stops the command here. Returns the bytes it used;
// the rest waits for more of the field. With lines, text is whole lines,
// each read as a field of its own.
size_t Converter::words(std::string_view text, bool starts, bool ends, const char *&copied,
                        bool lines) {
  if (starts) words_.start();
  const char *p = text.data();
  const char *end = p + text.size();
  for (;;) {
    const roman::word_result word =
        lines ? words_.next_in_records(p, end, recordEnd_, ends) : words_.next(p, end, ends);
    p = word.first;
    if (word.more || p == end) break;
    // A word too long to judge has no value: it is copied as the rest.
    if (word.value != 0) {
      write({copied, static_cast<size_t>(p - copied)});
      write(convertValue(word.value, isDigit(*p), options_).result());
      copied = word.last;
      converted_ = true;
    }
    p = word.last;
  }
  return static_cast<size_t>(p - text.data());
}

// The bytes of a field too long to judge, as they come: copied through, and
// reported once a non-blank shows. One that shows in the first
// longestField + 1 bytes is reported before any of the field is written.
void Converter::pass(std::string_view bytes) {
  // The first bytes, more than longestField of them, say what a message shows.
  const bool first = !passing_;
  if (first) {
    passing_ = true;
    passReported_ = false;
    passHead_.assign(bytes.substr(0, options_.longestField));
  }
  if (!passReported_) {
    size_t blanks = 0;
    while (blanks < bytes.size() && isBlank(bytes[blanks])) blanks++;
    if (blanks < bytes.size()) {
      passReported_ = true;
      // Blanks past the bound could not be held: they are written already.
      if (!first || blanks > options_.longestField) {
        write(bytes.substr(0, blanks));
        bytes.remove_prefix(blanks);
      }
      std::string_view head = passHead_;
      while (!head.empty() && isBlank(head[0])) head.remove_prefix(1);
      if (!report(Reason::TooLong, head)) return;
    }
  }
  write(bytes);
}

bool Converter::report(const Verdict &verdict, std::string_view text) {
  const InvalidMode mode = options_.invalid;
  if (mode == InvalidMode::Fail || mode == InvalidMode::Abort) failed_ = true;
  // The message is made only when it is written.
  if (mode != InvalidMode::Ignore) {
    std::string message = argument_ ? "" : "line " + std::to_string(lineNumber_) + ": ";
    const Verdict why = verdict.reason == Reason::Invalid ? explain(text, options_) : verdict;
    message +=
        '\'' + shownText(text, why.reason == Reason::TooLong) + "': " + reasonText(why, options_);
    messages_.report(message);
  }
  if (mode == InvalidMode::Abort || out_.failed()) stopped_ = true;
  return !stopped_;
}

bool Converter::report(Reason reason, std::string_view text) {
  Verdict verdict;
  verdict.reason = reason;
  return report(verdict, text);
}

}  // namespace romanconvert
