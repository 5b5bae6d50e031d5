// The conversion engine of roman-convert.
//
// A line is read as it streams in: the bytes before the field to convert and
// after it go straight out, and only the field's own bytes wait for its
// verdict, in a Hold that spills to a temporary file when long. A field that
// is known to be invalid before its end (no valid value is longer than 45
// bytes, leading zeros and blanks aside) is copied through as it comes.

#include "convert.h"

#include "roman.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace romanconvert {

namespace {

constexpr size_t kHoldInMemory = 1 << 16;
// The longest valid value without its leading zeros: 15 symbols, each at
// most 3 bytes as a Unicode numeral.
constexpr size_t kLongestValue = 45;
// Every run of rising symbols adds at least 1 and holds at most 7 symbols, so
// a text of more symbols than this sums beyond 3999 and has no canonical form
// to suggest.
constexpr size_t kMostSummable = 7 * 3999;
constexpr size_t kTextBound = 3 * kMostSummable;
// Messages show the value's first 40 characters, of up to 3 bytes each.
constexpr size_t kShownChars = 40;
constexpr size_t kShownBytes = 4 * kShownChars;

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(unsigned char u) { return u >= '0' && u <= '9'; }
bool isAsciiLetter(unsigned char u) { return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'); }
char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char asciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool isSymbol(char upper) {
  switch (upper) {
    case 'I':
    case 'V':
    case 'X':
    case 'L':
    case 'C':
    case 'D':
    case 'M':
      return true;
    default:
      return false;
  }
}

// U+2160..U+217F are E2 85 A0..BF in UTF-8; the low four bits of the last
// byte pick the numeral, upper- and lowercase alike.
bool isRomanCharacter(const char *p, size_t size) {
  return size >= 3 && static_cast<unsigned char>(p[0]) == 0xE2 &&
         static_cast<unsigned char>(p[1]) == 0x85 && static_cast<unsigned char>(p[2]) >= 0xA0 &&
         static_cast<unsigned char>(p[2]) <= 0xBF;
}

const char *foldRomanCharacter(unsigned char last) {
  static const char *const letters[16] = {
      "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII", "L", "C", "D", "M",
  };
  return letters[last & 0x0F];
}

// The last byte of the Unicode numeral for an uppercase symbol, or 0.
unsigned char unicodeLastByte(char symbol) {
  static const char symbols[] = "IVXLCDM";
  static const unsigned char lastBytes[7] = {0xA0, 0xA4, 0xA9, 0xAC, 0xAD, 0xAE, 0xAF};
  const char *at = strchr(symbols, symbol);
  return symbol != '\0' && at != nullptr ? lastBytes[at - symbols] : 0;
}

void appendNumber(int n, std::string &to) {
  char digits[16];
  auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  to.append(digits, static_cast<size_t>(end - digits));
}

#ifdef _WIN32
int seekTo(FILE *file, size_t offset) {
  return _fseeki64(file, static_cast<__int64>(offset), SEEK_SET);
}
#else
int seekTo(FILE *file, size_t offset) { return fseeko(file, static_cast<off_t>(offset), SEEK_SET); }
#endif

}  // namespace

void Output::makeRoom(size_t size) {
  if (file_ != nullptr && flush() && size <= buffer_.size()) return;
  if (error_ != 0) return;
  // In memory, or a piece larger than a block: the buffer grows.
  buffer_.resize(std::max(2 * buffer_.size(), used_ + size));
}

bool Output::flush() {
  if (file_ == nullptr || error_ != 0) return error_ == 0;
  errno = 0;
  if (used_ != 0 && fwrite(buffer_.data(), 1, used_, file_) != used_) {
    error_ = errno != 0 ? errno : EIO;
  }
  used_ = 0;
  if (error_ == 0 && fflush(file_) != 0) error_ = errno != 0 ? errno : EIO;
  return error_ == 0;
}

Hold::~Hold() {
  if (spill_ != nullptr) fclose(spill_);
}

void Hold::write(const char *data, size_t size) {
  if (spilled_ == 0 && memory_.size() + size <= kHoldInMemory) {
    memory_.append(data, size);
    return;
  }
  if (spill_ == nullptr) spill_ = tmpfile();
  if (spill_ == nullptr) {
    // No temporary file to be had: keep holding in memory.
    memory_.append(data, size);
    return;
  }
  if (!atEnd_) {
    seekTo(spill_, spilled_);
    atEnd_ = true;
  }
  spilled_ += fwrite(data, 1, size, spill_);
}

size_t Hold::readSpill(size_t offset, char *to, size_t size) {
  if (atEnd_) fflush(spill_);
  atEnd_ = false;
  if (seekTo(spill_, offset) != 0) return 0;
  return fread(to, 1, size, spill_);
}

void Hold::clear() {
  memory_.clear();
  if (spilled_ != 0) {
    seekTo(spill_, 0);
    spilled_ = 0;
    atEnd_ = true;
  }
}

int canonicalValue(std::string_view upper) {
  if (upper.empty() || upper.size() > 15) return 0;
  char text[ROMAN_BUFFER_SIZE];
  memcpy(text, upper.data(), upper.size());
  text[upper.size()] = '\0';
  int n = romanToDecimal(text);
  char canonical[ROMAN_BUFFER_SIZE];
  return n >= 1 && n <= 3999 && strcmp(decimalToRoman(n, canonical), text) == 0 ? n : 0;
}

// Lets a Hold copy its bytes into the line's output.
struct Converter::EmitSink {
  Converter &converter;
  void write(const char *data, size_t size) { converter.emit(data, size); }
};

Converter::Converter(const Options &options, Output &out, Output &diag)
    : options_(options), out_(out), diag_(diag) {
  if (options_.delimiter >= 0 && options_.field == 0) options_.field = 1;
  holdLine_ = options_.invalid == InvalidMode::Abort;
}

void Converter::feed(const char *data, size_t size) {
  const char *end = data + size;
  while (data < end && !stopped_) {
    bool fresh = !lineStarted_;
    if (fresh) beginLine();
    const char *newline = static_cast<const char *>(memchr(data, '\n', end - data));
    const char *stop = newline != nullptr ? newline : end;
    if (stop > data) {
      // A CR counts as content unless the LF comes next, maybe in the next chunk.
      if (heldCR_) lineData("\r", 1);
      heldCR_ = stop[-1] == '\r';
      size_t size = static_cast<size_t>(stop - data) - (heldCR_ ? 1 : 0);
      lineData(data, size, fresh && newline != nullptr);
    }
    if (newline == nullptr) return;
    endLine(heldCR_ ? "\r\n" : "\n");
    heldCR_ = false;
    data = newline + 1;
  }
}

void Converter::finish() {
  if (!lineStarted_ || stopped_) return;
  if (heldCR_) lineData("\r", 1);
  heldCR_ = false;
  endLine("");
}

void Converter::convertArgument(std::string_view value) {
  if (stopped_) return;
  argumentMode_ = true;
  holdLine_ = true;
  beginLine();
  lineData(value.data(), value.size(), true);
  endLine("\n");
}

void Converter::beginLine() {
  lineStarted_ = true;
  lineNumber_++;
  lineInvalid_ = false;
  line_.clear();
  // Split at a delimiter, the line starts in field 1; split at blanks, in
  // the blanks before field 1.
  field_ = options_.delimiter >= 0 ? 1 : 0;
  inBlankRun_ = true;
  phase_ = options_.field == field_ ? Phase::Value : Phase::Before;

  value_.clear();
  passThrough_ = false;
  valueStarted_ = false;
  pendingBlanks_ = 0;
  valueEnd_ = 0;
  shape_ = Shape::Empty;
  utf8Pending_ = 0;
  text_.clear();
  textCut_ = false;
  nonRoman_ = false;
  shown_.clear();
  shownCut_ = false;
}

bool Converter::fieldEnds(char c) const {
  if (options_.field == 0) return false;
  return options_.delimiter >= 0 ? c == static_cast<char>(options_.delimiter) : isBlank(c);
}

void Converter::lineData(const char *data, size_t size, bool wholeLine) {
  if (wholeLine && options_.field == 0) {
    convertWholeLine(data, size);
    return;
  }
  const char *end = data + size;
  while (data < end) {
    if (phase_ == Phase::After) {
      emit(data, static_cast<size_t>(end - data));
      return;
    }
    if (phase_ == Phase::Value) {
      // Bytes of a value known to be invalid go out in one piece.
      const char *passFrom = passThrough_ ? data : nullptr;
      for (; data < end && !fieldEnds(*data); data++) {
        bool held = !passThrough_;
        valueByte(*data);
        if (held && passThrough_) passFrom = data + 1;
      }
      if (passFrom != nullptr) emit(passFrom, static_cast<size_t>(data - passFrom));
      if (data < end) {
        endValue();
        phase_ = Phase::After;
      }
      continue;
    }
    // Before the field: copied as it is, counting fields.
    const char *from = data;
    while (data < end && phase_ == Phase::Before) {
      char c = *data++;
      if (options_.delimiter >= 0) {
        // The delimiter goes out with the field before it.
        if (c == static_cast<char>(options_.delimiter)) field_++;
      } else if (isBlank(c)) {
        inBlankRun_ = true;
      } else if (inBlankRun_) {
        inBlankRun_ = false;
        field_++;
        if (field_ == options_.field) data--;  // the field's first byte is the value's
      }
      if (field_ == options_.field) phase_ = Phase::Value;
    }
    emit(from, static_cast<size_t>(data - from));
  }
}

// A line that came in one piece, converted whole: the common case, where no
// byte needs holding.
void Converter::convertWholeLine(const char *data, size_t size) {
  const char *begin = data;
  const char *end = data + size;
  while (begin < end && isBlank(*begin)) begin++;
  while (end > begin && isBlank(end[-1])) end--;
  phase_ = Phase::After;
  if (begin == end) return;  // a blank line

  // Plain digits and plain letters, the common values, take a quick look.
  const char *p = begin;
  while (p < end && isDigit(static_cast<unsigned char>(*p))) p++;
  if (p == end) {
    shape_ = Shape::Digits;
  } else if (p == begin) {
    while (p < end && isSymbol(asciiUpper(*p))) p++;
    if (p == end) shape_ = Shape::Letters;
  }
  if (p < end) {
    shape_ = Shape::Empty;
    for (p = begin; p < end; p++) {
      if (isBlank(*p)) {
        pendingBlanks_++;
      } else {
        classify(*p);
      }
    }
  }
  std::string result;
  std::string reason = verdict(std::string_view(begin, static_cast<size_t>(end - begin)), result);
  if (reason.empty()) {
    emit(result);
    return;
  }
  emit(data, size);
  size_t length = static_cast<size_t>(end - begin);
  shown_.assign(begin, length < kShownBytes ? length : kShownBytes);
  shownCut_ = length > kShownBytes;
  report(reason);
}

void Converter::valueByte(char c) {
  if (isBlank(c)) {
    if (!valueStarted_) {
      // Around a whole line's value blanks are dropped; inside a field, kept.
      if (options_.field == 0) {
        value_.write(&c, 1);
      } else {
        emit(&c, 1);
      }
      return;
    }
    pendingBlanks_++;
    if (!passThrough_) value_.write(&c, 1);
    if (shown_.size() < kShownBytes) shown_ += c;
    return;
  }

  valueStarted_ = true;
  if (!passThrough_) {
    value_.write(&c, 1);
    valueEnd_ = value_.size();
  }
  if (shown_.size() < kShownBytes) {
    shown_ += c;
  } else {
    shownCut_ = true;
  }

  classify(c);
  if (shape_ == Shape::Other) {
    passThroughFromHere();
    return;
  }
  // Leading zeros are not kept: however many there are, the text stays short.
  if (shape_ == Shape::Digits && text_.empty() && c == '0') return;
  if (text_.size() < kTextBound) {
    text_ += c;
  } else {
    textCut_ = true;
  }
  if (text_.size() > kLongestValue) passThroughFromHere();
}

// Follows the value's shape (a number, a minus sign and digits, letters or
// anything else) one non-blank byte at a time.
void Converter::classify(char c) {
  if (pendingBlanks_ != 0) shape_ = Shape::Other;  // a blank inside the value
  pendingBlanks_ = 0;
  unsigned char u = static_cast<unsigned char>(c);
  if (shape_ == Shape::Empty) {
    if (isDigit(u)) {
      shape_ = Shape::Digits;
    } else if (c == '-') {
      shape_ = Shape::Minus;
      return;
    } else if (isAsciiLetter(u) || u == 0xE2) {
      shape_ = Shape::Letters;
    } else {
      shape_ = Shape::Other;
    }
  }
  switch (shape_) {
    case Shape::Digits:
      if (!isDigit(u)) shape_ = Shape::Other;
      break;
    case Shape::Minus:
    case Shape::MinusDigits:
      shape_ = isDigit(u) ? Shape::MinusDigits : Shape::Other;
      break;
    case Shape::Letters:
      if (utf8Pending_ == 2) {
        utf8Pending_ = 1;
        if (u != 0x85) shape_ = Shape::Other;
      } else if (utf8Pending_ == 1) {
        utf8Pending_ = 0;
        if (u < 0xA0 || u > 0xBF) shape_ = Shape::Other;
      } else if (u == 0xE2) {
        utf8Pending_ = 2;
      } else if (isAsciiLetter(u)) {
        if (!isSymbol(asciiUpper(c))) nonRoman_ = true;
      } else {
        shape_ = Shape::Other;
      }
      break;
    default:
      break;
  }
}

void Converter::passThroughFromHere() {
  if (passThrough_) return;
  // Known invalid: what was held goes out now, the rest as it comes.
  EmitSink sink{*this};
  value_.copyTo(sink);
  value_.clear();
  passThrough_ = true;
}

void Converter::writeNumeral(int n, std::string &to) const {
  char numeral[ROMAN_BUFFER_SIZE];
  decimalToRoman(n, numeral);
  char written[3 * ROMAN_BUFFER_SIZE];
  size_t size = 0;
  for (const char *p = numeral; *p != '\0'; p++) {
    unsigned char last = n != 0 && options_.unicode ? unicodeLastByte(*p) : 0;
    if (last != 0) {
      written[size++] = '\xE2';
      written[size++] = '\x85';
      written[size++] = static_cast<char>(options_.lower ? last + 0x10 : last);
    } else {
      written[size++] = options_.lower ? asciiLower(*p) : *p;
    }
  }
  to.append(written, size);
}

std::string Converter::verdict(std::string_view text, std::string &result) const {
  static const char kOutOfRange[] = "out of range (0 to 3999)";
  static const char kNotAValue[] = "not a number or Roman numeral";

  if (shape_ == Shape::Digits) {
    while (!text.empty() && text[0] == '0') text.remove_prefix(1);
    if (textCut_ || text.size() > 4) return kOutOfRange;
    int n = 0;
    for (char c : text) n = n * 10 + (c - '0');
    if (n > 3999) return kOutOfRange;
    writeNumeral(n, result);
    return "";
  }
  if (shape_ == Shape::MinusDigits) return kOutOfRange;
  if (shape_ != Shape::Letters || utf8Pending_ != 0) return kNotAValue;

  std::string upper(text);
  if (memchr(text.data(), 0xE2, text.size()) == nullptr) {
    for (char &c : upper) c = asciiUpper(c);
  } else {
    upper.clear();
    for (size_t k = 0; k < text.size(); k++) {
      if (isRomanCharacter(text.data() + k, text.size() - k)) {
        upper += foldRomanCharacter(static_cast<unsigned char>(text[k + 2]));
        k += 2;
      } else {
        upper += asciiUpper(text[k]);
      }
    }
  }
  if (nonRoman_) {
    if (upper != "ZERO") return kNotAValue;
    result += '0';
    return "";
  }
  int value = textCut_ ? 0 : canonicalValue(upper);
  if (value != 0) {
    appendNumber(value, result);
    return "";
  }

  std::string reason = "not in canonical form";
  int v = textCut_ || upper.size() > kMostSummable ? 0 : romanToDecimal(upper.c_str());
  if (v >= 1 && v <= 3999) {
    reason += "; ";
    appendNumber(v, reason);
    reason += " is written ";
    writeNumeral(v, reason);
  }
  return reason;
}

void Converter::endValue() {
  if (!valueStarted_) {
    value_.clear();  // a blank value: nothing to convert, nothing wrong
    return;
  }
  std::string result;
  std::string reason = verdict(text_, result);
  EmitSink sink{*this};
  if (reason.empty()) {
    emit(result);
    // Inside a field the blanks after the value stay; around a line, not.
    if (options_.field != 0) value_.copyTo(sink, valueEnd_);
  } else {
    if (!passThrough_) value_.copyTo(sink);
    report(reason);
  }
  value_.clear();
}

void Converter::endLine(std::string_view ending) {
  if (phase_ == Phase::Value) endValue();
  lineStarted_ = false;
  if (lineInvalid_ && holdLine_) {
    // Nothing is written for an invalid argument, nor under --invalid=abort.
    line_.clear();
    if (options_.invalid == InvalidMode::Abort) stopped_ = true;
    return;
  }
  emit(ending);
  if (holdLine_) {
    line_.copyTo(out_);
    line_.clear();
  }
  if (flushEachLine) out_.flush();
}

void Converter::emit(const char *data, size_t size) {
  if (holdLine_) {
    line_.write(data, size);
  } else {
    out_.write(data, size);
  }
}

std::string Converter::shownValue() const {
  std::string_view raw = shown_;
  if (!shownCut_) {
    while (!raw.empty() && isBlank(raw.back())) raw.remove_suffix(1);
  }
  std::string shown;
  size_t chars = 0;
  for (size_t k = 0; k < raw.size(); k++, chars++) {
    if (chars == kShownChars) return shown + "...";
    unsigned char u = static_cast<unsigned char>(raw[k]);
    if (isRomanCharacter(raw.data() + k, raw.size() - k)) {
      shown.append(raw.substr(k, 3));
      k += 2;
    } else if (u >= 0x20 && u < 0x7F) {
      shown += raw[k];
    } else {
      static const char hex[] = "0123456789abcdef";
      shown += "\\x";
      shown += hex[u >> 4];
      shown += hex[u & 0x0F];
    }
  }
  return shownCut_ ? shown + "..." : shown;
}

void Converter::report(std::string_view reason) {
  lineInvalid_ = true;
  if (options_.invalid == InvalidMode::Fail || options_.invalid == InvalidMode::Abort) {
    failed_ = true;
  }
  if (options_.invalid == InvalidMode::Ignore) return;
  std::string message = "roman-convert: ";
  if (!argumentMode_) {
    message += "line ";
    message += std::to_string(lineNumber_);
    message += ": ";
  }
  message += '\'';
  message += shownValue();
  message += "': ";
  message += reason;
  message += '\n';
  diag_.write(message);
  diag_.flush();
}

}  // namespace romanconvert
