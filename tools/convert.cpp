// The conversion engine of roman-convert.

#include "convert.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace romanconvert {

namespace {

// A value's bytes are held in memory up to this size, in a file past it.
constexpr size_t kHoldInMemory = 1 << 16;
// No valid text is longer than the longest numeral: a number has at most 7
// digits after the one zero its leading zeros are kept as.
constexpr size_t kLongestValid = roman::max_size;
// A value's text is kept up to this size for the verdict; past it, what the
// text is made of and what its symbols make are followed as it streams.
constexpr size_t kTextBound = 1 << 12;
// Messages show the value's first 40 characters: a symbol with a bar is up
// to 5 bytes, and a few more bars are room enough.
constexpr size_t kShownChars = 40;
constexpr size_t kShownBytes = 8 * kShownChars;

const char kNotCanonical[] = "not in canonical form";
const char kBar[] = "\xCC\x85";  // U+0305 COMBINING OVERLINE
const char kNotAValue[] = "not a number or Roman numeral";

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(unsigned char u) { return u >= '0' && u <= '9'; }

// The value of an ASCII symbol in either case, else 0.
int symbolValue(unsigned char u) {
  switch (u | 0x20) {
    case 'i':
      return 1;
    case 'v':
      return 5;
    case 'x':
      return 10;
    case 'l':
      return 50;
    case 'c':
      return 100;
    case 'd':
      return 500;
    case 'm':
      return 1000;
    default:
      return 0;
  }
}

// The Unicode Roman numerals U+2160..U+217F (E2 85 A0..BF in UTF-8) are
// recognised and spelt out in symbols by roman.hpp's own tables, so that the
// command and the reader agree on them: the low four bits of the last byte
// pick the entry of unicode_numerals, upper- and lowercase alike.
using roman::detail::is_unicode_numeral;
using roman::detail::unicode_numerals;

roman::style styleOf(const Options &options) {
  roman::style s = roman::style::upper;
  if (options.lower) s |= roman::style::lower;
  if (options.unicode) s |= roman::style::unicode;
  if (options.vinculum) s |= roman::style::vinculum;
  return s;
}

// A text of digits, after its leading zeros: the number when it is 0..largest
// (at most 7 digits).
bool smallNumber(std::string_view digits, int largest, int &n) {
  while (!digits.empty() && digits[0] == '0') digits.remove_prefix(1);
  if (digits.size() > 7) return false;
  n = 0;
  for (char c : digits) n = n * 10 + (c - '0');
  return n <= largest;
}

bool allDigits(std::string_view text) {
  for (char c : text) {
    if (!isDigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

#ifdef _WIN32
int seekTo(FILE *file, size_t offset) {
  return _fseeki64(file, static_cast<__int64>(offset), SEEK_SET);
}
FILE *makeTempFile() { return tmpfile(); }
#else
int seekTo(FILE *file, size_t offset) { return fseeko(file, static_cast<off_t>(offset), SEEK_SET); }

// A new file in $TMPDIR (else /tmp), unlinked at once: nothing is left
// behind however the command ends.
FILE *makeTempFile() {
  const char *dir = getenv("TMPDIR");
  std::string path = dir != nullptr && *dir != '\0' ? dir : "/tmp";
  path += "/roman-convert.XXXXXX";
  int fd = mkstemp(&path[0]);
  if (fd < 0) return nullptr;
  unlink(path.c_str());
  FILE *file = fdopen(fd, "w+b");
  if (file == nullptr) close(fd);
  return file;
}
#endif

int errnoOr(int fallback) { return errno != 0 ? errno : fallback; }

}  // namespace

// ---------------------------------------------------------------- output

void Output::makeRoom(size_t size) {
  if (file_ != nullptr && flush() && size <= buffer_.size()) return;
  if (error_ != 0) return;
  // In memory, or a piece larger than a block: the buffer grows.
  buffer_.resize(std::max(2 * buffer_.size(), used_ + size));
}

bool Output::flush() {
  if (file_ == nullptr || error_ != 0) return error_ == 0;
  errno = 0;
  if (used_ != 0 && fwrite(buffer_.data(), 1, used_, file_) != used_) error_ = errnoOr(EIO);
  used_ = 0;
  if (error_ == 0 && fflush(file_) != 0) error_ = errnoOr(EIO);
  return error_ == 0;
}

void Messages::report(std::string_view text) {
  to_.write(program_);
  to_.write(": ");
  to_.write(text);
  to_.write("\n");
  to_.flush();
}

Hold::~Hold() {
  if (file_ != nullptr) fclose(file_);
}

bool Hold::fail(int error) {
  if (error_ == 0) error_ = error;
  return false;
}

bool Hold::write(std::string_view bytes) {
  if (error_ != 0) return false;
  if (spilled_ == 0 && memory_.size() + bytes.size() <= kHoldInMemory) {
    memory_.append(bytes);
    return true;
  }
  return spill(bytes);
}

bool Hold::spill(std::string_view bytes) {
  errno = 0;
  if (file_ == nullptr) file_ = makeTempFile();
  if (file_ == nullptr) return fail(errnoOr(EIO));
  if (!atEnd_) {
    if (seekTo(file_, spilled_) != 0) return fail(errnoOr(EIO));
    atEnd_ = true;
  }
  if (fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) return fail(errnoOr(EIO));
  spilled_ += bytes.size();
  return true;
}

size_t Hold::readSpill(size_t offset, char *to, size_t size) {
  errno = 0;
  if (atEnd_ && fflush(file_) != 0) return fail(errnoOr(EIO)), 0;
  atEnd_ = false;
  if (seekTo(file_, offset) != 0) return fail(errnoOr(EIO)), 0;
  size_t got = fread(to, 1, size, file_);
  if (got != size) fail(errnoOr(EIO));
  return got;
}

void Hold::clear() {
  memory_.clear();
  spilled_ = 0;
  atEnd_ = false;  // the next spill starts the file again from its beginning
}

// ---------------------------------------------------------------- reading

LinePiece LineReader::next(std::string_view &rest) {
  LinePiece piece;
  piece.starts = !open_;
  open_ = true;
  if (heldCR_) {
    heldCR_ = false;
    if (rest[0] != '\n') {
      piece.bytes = "\r";  // a CR not before LF is content
      return piece;
    }
    rest.remove_prefix(1);
    piece.ending = "\r\n";
    piece.ends = true;
    open_ = false;
    return piece;
  }
  const void *newline = memchr(rest.data(), '\n', rest.size());
  if (newline == nullptr) {
    piece.bytes = rest;
    rest = {};
    heldCR_ = piece.bytes.back() == '\r';
    if (heldCR_) piece.bytes.remove_suffix(1);
    return piece;
  }
  size_t size = static_cast<size_t>(static_cast<const char *>(newline) - rest.data());
  piece.bytes = rest.substr(0, size);
  rest.remove_prefix(size + 1);
  piece.ends = true;
  open_ = false;
  bool crlf = !piece.bytes.empty() && piece.bytes.back() == '\r';
  if (crlf) piece.bytes.remove_suffix(1);
  piece.ending = crlf ? "\r\n" : "\n";
  return piece;
}

LinePiece LineReader::finish() {
  LinePiece piece;
  if (heldCR_) piece.bytes = "\r";
  heldCR_ = false;
  piece.ends = open_;
  open_ = false;
  return piece;
}

// ---------------------------------------------------------------- field cursor

FieldCursor::FieldCursor(const Options &options)
    : wanted_(options.delimiter >= 0 && options.field == 0 ? 1 : options.field),
      delimiter_(options.delimiter) {}

void FieldCursor::startLine(bool copyWhole) {
  // Split at a delimiter, a line starts in field 1; split at blanks, in the
  // blanks before field 1.
  field_ = delimiter_ >= 0 ? 1 : 0;
  inBlankRun_ = true;
  if (copyWhole) {
    phase_ = Phase::After;
  } else {
    phase_ = wanted_ == 0 || field_ == wanted_ ? Phase::Value : Phase::Before;
  }
}

bool FieldCursor::endsField(char c) const {
  return delimiter_ >= 0 ? c == static_cast<char>(delimiter_) : isBlank(c);
}

FieldSplit FieldCursor::split(std::string_view piece) {
  FieldSplit split;
  size_t at = 0;
  if (phase_ == Phase::Before) {
    while (at < piece.size() && phase_ == Phase::Before) {
      char c = piece[at];
      if (delimiter_ >= 0) {
        at++;  // the delimiter goes with the field before it
        if (c == static_cast<char>(delimiter_)) field_++;
      } else if (isBlank(c)) {
        at++;
        inBlankRun_ = true;
      } else if (inBlankRun_) {
        inBlankRun_ = false;
        field_++;
        if (field_ != wanted_) at++;
      } else {
        at++;
      }
      if (field_ == wanted_) phase_ = Phase::Value;
    }
    split.before = piece.substr(0, at);
  }
  if (phase_ == Phase::Value) {
    size_t end = piece.size();
    if (wanted_ != 0) {
      end = at;
      while (end < piece.size() && !endsField(piece[end])) end++;
    }
    split.inValue = true;
    split.value = piece.substr(at, end - at);
    if (end == piece.size()) return split;
    split.valueEnds = true;
    phase_ = Phase::After;
    at = end;
  }
  split.after = piece.substr(at);
  return split;
}

// ---------------------------------------------------------------- verdict

void MakeupScan::addByte(unsigned char u) {
  if (due_ != 0) {
    bool fits = barDue_ || due_ == 2 ? u == 0x85 : u >= 0xA0 && u <= 0xBF;
    if (!fits) makeup_ = Makeup::Other;
    due_--;
    // A bar may follow a character of one symbol, and another bar.
    if (due_ == 0) mayBar_ = barDue_ || unicode_numerals[u & 0x0F].size() == 1;
    barDue_ = false;
    return;
  }
  if (bars_ && u == 0xCC) {
    if (makeup_ != Makeup::Symbols || !mayBar_) makeup_ = Makeup::Other;
    due_ = 1;
    barDue_ = true;
    return;
  }
  mayBar_ = false;
  switch (makeup_) {
    case Makeup::Empty:
      if (isDigit(u)) {
        makeup_ = Makeup::Digits;
      } else if (u == '-') {
        makeup_ = Makeup::MinusDigits;  // digits must follow
      } else if (symbolValue(u) != 0 || u == 0xE2) {
        makeup_ = Makeup::Symbols;
        addByte(u);
      } else {
        makeup_ = Makeup::Other;
      }
      return;
    case Makeup::Digits:
    case Makeup::MinusDigits:
      if (!isDigit(u)) makeup_ = Makeup::Other;
      return;
    case Makeup::Symbols:
      if (u == 0xE2) {
        due_ = 2;
      } else if (symbolValue(u) != 0) {
        mayBar_ = true;
      } else {
        makeup_ = Makeup::Other;
      }
      return;
    case Makeup::Other:
      return;
  }
}

void MakeupScan::add(std::string_view bytes) {
  for (char c : bytes) {
    if (makeup_ == Makeup::Other) return;  // nothing after changes it
    addByte(static_cast<unsigned char>(c));
  }
}

void SymbolSum::settle() {
  if (pending_ == 0) return;
  committed_ += pending_ > last_ ? -last_ : last_;
  last_ = pending_;
  pending_ = 0;
  // Whatever follows adds at least 1: past the largest value there is no
  // way back.
  if (committed_ >= largest_) tooLarge_ = true;
}

void SymbolSum::symbol(int value) {
  settle();
  pending_ = value;
  barred_ = false;
}

void SymbolSum::addByte(unsigned char u) {
  if (due_ != 0) {
    due_--;
    if (barDue_ && pending_ != 0 && !barred_) {
      pending_ *= 1000;
      barred_ = true;
    } else if (!barDue_ && due_ == 0) {
      for (char c : unicode_numerals[u & 0x0F]) symbol(symbolValue(static_cast<unsigned char>(c)));
    }
    barDue_ = false;
    return;
  }
  if (u == 0xCC || u == 0xE2) {
    due_ = u == 0xCC ? 1 : 2;
    barDue_ = u == 0xCC;
    return;
  }
  if (symbolValue(u) != 0) symbol(symbolValue(u));
}

void SymbolSum::add(std::string_view bytes) {
  for (char c : bytes) {
    if (tooLarge_) return;
    addByte(static_cast<unsigned char>(c));
  }
}

int SymbolSum::value() const {
  if (tooLarge_) return 0;
  long long committed = committed_;
  long long last = last_;
  if (pending_ != 0) {
    committed += pending_ > last ? -last : last;
    last = pending_;
  }
  long long value = committed + last;
  return value >= 1 && value <= largest_ ? static_cast<int>(value) : 0;
}

namespace {

// Which way a value goes: Converted for a number of 0..3999 (with the
// vinculum 3,999,999; leading zeros allowed), a canonical numeral or ZERO,
// with its value in n; else the reason it does not.
Reason reasonFor(const ValueText &value, const Options &options, int &n) {
  if (value.cut) {
    switch (value.makeup) {
      case Makeup::Digits:
      case Makeup::MinusDigits:
        return Reason::OutOfRange;
      case Makeup::Symbols:
        return Reason::NotCanonical;
      default:
        return Reason::NotAValue;
    }
  }
  std::string_view text = value.text;
  if (text.empty()) return Reason::Blank;
  if (isDigit(static_cast<unsigned char>(text[0]))) {
    if (!allDigits(text)) return Reason::NotAValue;
    return smallNumber(text, largestValue(options), n) ? Reason::Converted : Reason::OutOfRange;
  }
  if (text[0] == '-' && text.size() > 1 && allDigits(text.substr(1))) return Reason::OutOfRange;
  const char *last = text.data() + text.size();
  std::from_chars_result read = roman::from_chars(text.data(), last, n, styleOf(options));
  if (read.ptr == last && read.ec == std::errc{}) return Reason::Converted;
  // A numeral with bars read without the vinculum.
  if (read.ptr == last && read.ec == std::errc::result_out_of_range) return Reason::OutOfRange;
  MakeupScan makeup(options.vinculum);
  makeup.add(text);
  return makeup.result() == Makeup::Symbols ? Reason::NotCanonical : Reason::NotAValue;
}

}  // namespace

Verdict judge(const ValueText &value, const Options &options) {
  Verdict verdict;  // the one object returned, written in place
  int n = 0;
  verdict.reason = reasonFor(value, options, n);
  char *end = verdict.text + sizeof verdict.text;
  if (verdict.reason == Reason::Converted) {
    std::to_chars_result written = isDigit(static_cast<unsigned char>(value.text[0]))
                                       ? roman::to_chars(verdict.text, end, n, styleOf(options))
                                       : std::to_chars(verdict.text, end, n);
    verdict.size = static_cast<size_t>(written.ptr - verdict.text);
  } else if (verdict.reason == Reason::NotCanonical) {
    verdict.suggested = value.sum;
    if (!value.cut) {
      SymbolSum sum(largestValue(options));
      sum.add(value.text);
      verdict.suggested = sum.value();
    }
    if (verdict.suggested != 0) {
      std::to_chars_result written =
          roman::to_chars(verdict.text, end, verdict.suggested, styleOf(options));
      verdict.size = static_cast<size_t>(written.ptr - verdict.text);
    }
  }
  return verdict;
}

std::string reasonText(const Verdict &verdict, const Options &options) {
  switch (verdict.reason) {
    case Reason::OutOfRange:
      return "out of range (0 to " + std::to_string(largestValue(options)) + ")";
    case Reason::NotCanonical: {
      std::string text = kNotCanonical;
      if (verdict.suggested == 0) return text;
      return text + "; " + std::to_string(verdict.suggested) + " is written " +
             std::string(verdict.result());
    }
    case Reason::NotAValue:
      return kNotAValue;
    default:
      return "";
  }
}

std::string shownText(std::string_view text, bool more) {
  std::string shown;
  size_t chars = 0;
  for (size_t at = 0; at < text.size(); at++, chars++) {
    if (chars == kShownChars) return shown + "...";
    unsigned char u = static_cast<unsigned char>(text[at]);
    bool symbol = symbolValue(u) != 0;
    if (is_unicode_numeral(text.data() + at, text.data() + text.size())) {
      symbol = true;
      shown.append(text.substr(at, 3));
      at += 2;
    } else if (u >= 0x20 && u < 0x7F) {
      shown += text[at];
    } else {
      static const char hex[] = "0123456789abcdef";
      shown += "\\x";
      shown += hex[u >> 4];
      shown += hex[u & 0x0F];
    }
    // A symbol's bars are part of its character.
    while (symbol && text.substr(at + 1, 2) == kBar) {
      shown += kBar;
      at += 2;
    }
  }
  return more ? shown + "..." : shown;
}

// ---------------------------------------------------------------- value and line

bool LineWriter::endLine() {
  if (!holdLines_) return true;
  bool ok = dropped_ || held_.copyTo(out_, 0, held_.size());
  held_.clear();
  dropped_ = false;
  return ok && held_.error() == 0;
}

void Value::start() {
  if (!state_.isWhole) {
    // Only a value that came in pieces used these.
    held_.clear();
    text_.clear();
    shown_.clear();
  }
  state_ = State{};
  whole_ = {};
}

void Value::scan(std::string_view bytes) {
  State &s = state_;
  for (char c : bytes) {
    s.size++;
    if (isBlank(c)) {
      if (!s.started) {
        s.lead = s.size;
        continue;
      }
      s.blankDue = true;
      if (shown_.size() < kShownBytes) shown_ += c;
      continue;
    }
    s.started = true;
    s.end = s.size;
    if (shown_.size() < kShownBytes) {
      shown_ += c;
    } else {
      s.shownCut = true;
    }
    if (s.blankDue) {
      s.blankDue = false;
      s.zeros = false;
      addText(' ');  // a blank inside, however many
    }
    if (c == '0' && s.zeros) continue;  // a run of leading zeros is kept as one
    s.zeros = c == '0' && text_.empty();
    addText(c);
  }
}

void Value::addText(char c) {
  if (!state_.cut && text_.size() < kTextBound) {
    text_ += c;
    return;
  }
  if (!state_.cut) {
    cutMakeup_ = MakeupScan(bars_);
    cutSum_ = SymbolSum(largest_);
    cutMakeup_.add(text_);
    cutSum_.add(text_);
  }
  state_.cut = true;
  cutMakeup_.add(std::string_view(&c, 1));
  cutSum_.add(std::string_view(&c, 1));
}

void Value::passThrough(LineWriter &line) {
  state_.passing = true;
  // Invalid for sure: under --invalid=abort its line is not written at all.
  line.dropLine();
  held_.copyTo(line, 0, held_.size());
  held_.clear();
}

bool Value::add(std::string_view bytes, bool whole, LineWriter &line) {
  if (whole && state_.size == 0) {
    whole_ = bytes;
    state_.isWhole = true;
    return true;
  }
  if (state_.passing && state_.cut && state_.shownCut) {
    // All that is still to learn of a long invalid value is its makeup
    // and what its symbols make.
    cutMakeup_.add(bytes);
    cutSum_.add(bytes);
    state_.size += bytes.size();
  } else {
    scan(bytes);
  }
  if (!state_.passing && text_.size() <= kLongestValid && !state_.cut) return held_.write(bytes);
  if (!state_.passing) passThrough(line);
  line.write(bytes);
  return held_.error() == 0;
}

Verdict Value::end(const Options &options, LineWriter &line) {
  State &s = state_;
  ValueText value;
  if (s.isWhole) {
    s.size = whole_.size();
    s.lead = 0;
    while (s.lead < s.size && isBlank(whole_[s.lead])) s.lead++;
    s.end = s.size;
    while (s.end > s.lead && isBlank(whole_[s.end - 1])) s.end--;
    value.text = whole_.substr(s.lead, s.end - s.lead);
  } else {
    value.text = text_;
    value.cut = s.cut;
    value.makeup = cutMakeup_.result();
    value.sum = cutSum_.value();
  }
  Verdict verdict = judge(value, options);

  // What goes out: the conversion (inside a field with the blanks around
  // the value), or the value's bytes as they came.
  switch (verdict.reason) {
    case Reason::Converted:
      if (keepBlanks_) copy(0, s.lead, line);
      line.write(verdict.result());
      if (keepBlanks_) copy(s.end, s.size, line);
      break;
    case Reason::Blank:
      if (keepBlanks_) copy(0, s.size, line);
      break;
    default:
      if (!s.passing) copy(0, s.size, line);
      break;
  }
  return verdict;
}

void Value::copy(size_t from, size_t to, LineWriter &line) {
  if (state_.isWhole) {
    line.write(whole_.substr(from, to - from));
  } else {
    held_.copyTo(line, from, to);
  }
}

std::string Value::shown() const {
  const State &s = state_;
  if (s.isWhole) return shownText(whole_.substr(s.lead, s.end - s.lead), false);
  std::string_view shown = shown_;
  if (!s.shownCut) {
    while (!shown.empty() && isBlank(shown.back())) shown.remove_suffix(1);
  }
  return shownText(shown, s.shownCut);
}

// ---------------------------------------------------------------- converter

Converter::Converter(const Options &options, Output &out, Messages &messages)
    : options_(options),
      messages_(messages),
      cursor_(options),
      value_(options),
      line_(out, options.invalid == InvalidMode::Abort) {}

void Converter::feed(std::string_view block) {
  while (!block.empty() && !stopped_) piece(reader_.next(block), false);
}

void Converter::finish() {
  if (stopped_) return;
  LinePiece last = reader_.finish();
  if (last.ends) piece(last, false);
}

void Converter::convertArgument(std::string_view value) {
  if (stopped_) return;
  LinePiece line;
  line.bytes = value;
  line.ending = "\n";
  line.starts = true;
  line.ends = true;
  piece(line, true);
}

void Converter::piece(const LinePiece &piece, bool argument) {
  if (piece.starts) {
    lineNumber_++;
    lineInvalid_ = false;
    inValue_ = false;
    cursor_.startLine(!argument && lineNumber_ <= options_.header);
  }
  FieldSplit split = cursor_.split(piece.bytes);
  line_.write(split.before);
  if (split.inValue) {
    bool whole = !inValue_ && (split.valueEnds || piece.ends);
    if (!inValue_) value_.start();
    inValue_ = true;
    if (!value_.add(split.value, whole, line_)) return fileError(value_.error());
    if (split.valueEnds && !endValue(argument)) return;
  }
  line_.write(split.after);
  if (line_.error() != 0) return fileError(line_.error());
  if (!piece.ends) return;
  if (inValue_ && !endValue(argument)) return;
  line_.write(piece.ending);
  if (!line_.endLine()) return fileError(line_.error());
  if (lineInvalid_ && options_.invalid == InvalidMode::Abort) stopped_ = true;
}

bool Converter::endValue(bool argument) {
  inValue_ = false;
  Verdict verdict = value_.end(options_, line_);
  if (value_.error() != 0) {
    fileError(value_.error());
    return false;
  }
  if (verdict.reason == Reason::Converted || verdict.reason == Reason::Blank) return true;
  lineInvalid_ = true;
  InvalidMode mode = options_.invalid;
  if (mode == InvalidMode::Fail || mode == InvalidMode::Abort) failed_ = true;
  if (mode == InvalidMode::Abort) line_.dropLine();
  if (mode == InvalidMode::Ignore) return true;
  std::string message = argument ? "" : "line " + std::to_string(lineNumber_) + ": ";
  message += '\'' + value_.shown() + "': " + reasonText(verdict, options_);
  messages_.report(message);
  return true;
}

void Converter::fileError(int error) {
  messages_.report(std::string("temporary file: ") + strerror(error));
  stopped_ = true;
  failed_ = true;
}

}  // namespace romanconvert
