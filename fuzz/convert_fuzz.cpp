// Fuzz target: roman-convert's conversion of one line, with options.
//
// The first byte picks the options (lowercase, Unicode output, fields, a
// delimiter, the vinculum), the second where the line is split into two
// reads, --lenient, --to, -z and whether invalid values abort, the third
// --words, and the rest (up to the record's end, a newline or with -z a
// NUL) is the line. Fields
// are judged up to kBound bytes, so that short lines reach the paths of a
// field too long to judge. For any line nothing may trip a sanitizer; the
// line must convert the same whole and in two reads, and as an argument but
// for a blank one, which is invalid; an invalid value is copied through
// unchanged (all of the line when it is the line's one value), and under
// --invalid=abort only what comes before the invalid value is written; and
// what a valid line gives converts back to the same value, under the
// command's own bound: without --to, converting the output twice more gives
// the output again; with it, converting the output again changes nothing,
// and --to=roman's output reads under --to=decimal as the line does.
// Under --words nothing is invalid, neither a word longer than kBound (no
// value, copied) nor a blank argument; a whole line with no such word
// converts exactly the words the plain reader of tests/words_reference.h
// finds, without --to as with --to=decimal (only numerals change); and a
// second run with --to=roman changes nothing.

#include "../tests/words_reference.h"
#include "convert.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The longest field judged here: a numeral of up to 111 bytes may be longer.
constexpr size_t kBound = 64;

using romanconvert::Converter;
using romanconvert::Messages;
using romanconvert::Options;
using romanconvert::Output;
using romanconvert::ToMode;

struct Result {
  std::string out;
  bool valid;
};

// What feed does to a converter, and whether it reported nothing.
template <class Feed>
Result convert(const Options &options, Feed feed) {
  Output out;
  Output err;
  Messages messages("convert_fuzz", err);
  Converter converter(options, out, messages);
  feed(converter);
  return {std::string(out.text()), err.text().empty()};
}

Result convertLine(const std::string &line, const Options &options, size_t split) {
  return convert(options, [&](Converter &converter) {
    converter.feed(std::string_view(line).substr(0, split));
    converter.feed(std::string_view(line).substr(split));
    converter.finish();
  });
}

Result convertArgument(const std::string &line, const Options &options) {
  return convert(options, [&](Converter &converter) { converter.convertArgument(line); });
}

void require(bool ok, const char *what, const std::string &line) {
  if (ok) return;
  fprintf(stderr, "convert_fuzz: %s: \"%s\"\n", what, line.c_str());
  abort();
}

// Whether a word of line is longer than kBound bytes.
bool hasLongWord(const std::string &line) {
  const std::vector<wordsref::Char> chars = wordsref::decode(line);
  for (const wordsref::Word &w : wordsref::cutWords(chars)) {
    const wordsref::Char &last = chars[w.last - 1];
    if (last.offset + last.size - chars[w.first].offset > kBound) return true;
  }
  return false;
}

// The line with the words the plain reader finds converted as options say.
std::string convertedWords(const std::string &line, const Options &options) {
  std::string out;
  size_t at = 0;
  for (const wordsref::Found &f : wordsref::valuesInText(line, options.vinculum, options.lenient)) {
    out.append(line, at, f.offset - at);
    out.append(romanconvert::convertValue(f.value, !f.numeral, options).result());
    at = f.offset + f.size;
  }
  return out.append(line, at, std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 3) return 0;
  // A UTF-8 character among them, which the split between the reads may cut.
  static const char *const delimiters[] = {",", "\xc2\xa7", "\t", " "};
  Options options;
  options.lower = (data[0] & 1) != 0;
  options.unicode = (data[0] & 2) != 0;
  // No fields, field 1, field 2, or all of them.
  static const romanconvert::FieldRange ranges[] = {
      {1, 1       },
      {2, 2       },
      {1, SIZE_MAX}
  };
  const unsigned pick = (data[0] >> 2) & 3;
  if (pick != 0) options.fields = {ranges[pick - 1]};
  if ((data[0] & 16) != 0) {
    options.delimiter = delimiters[(data[0] >> 5) & 3];
  }
  options.vinculum = (data[0] & 128) != 0;
  options.lenient = (data[1] & 0x08) != 0;
  static const ToMode modes[] = {ToMode::Flip, ToMode::Roman, ToMode::Decimal, ToMode::Flip};
  options.to = modes[(data[1] >> 4) & 3];
  options.zeroTerminated = (data[1] & 0x40) != 0;
  options.words = (data[2] & 1) != 0;
  options.longestField = kBound;

  const char end = options.zeroTerminated ? '\0' : '\n';
  const char *text = reinterpret_cast<const char *>(data + 3);
  const void *ending = memchr(text, end, size - 3);
  std::string line(text, ending != nullptr ? static_cast<const char *>(ending) - text : size - 3);
  size_t split = (data[1] & 0x07) % (line.size() + 1);
  const bool abortAtInvalid = (data[1] & 0x80) != 0;

  Result whole = convertLine(line, options, 0);
  Result twoReads = convertLine(line, options, split);
  require(whole.out == twoReads.out && whole.valid == twoReads.valid, "reads differ", line);

  if (abortAtInvalid) {
    Options abort = options;
    abort.invalid = romanconvert::InvalidMode::Abort;
    Result stopped = convertLine(line, abort, split);
    require(stopped.valid == whole.valid, "abort verdict differs", line);
    if (whole.valid) {
      require(stopped.out == whole.out, "abort changes a valid line", line);
    } else {
      // What fail mode writes before the invalid value, and none of it.
      require(stopped.out.size() < whole.out.size() &&
                  whole.out.compare(0, stopped.out.size(), stopped.out) == 0,
              "abort writes more than comes before the invalid value", line);
    }
  }

  Result argument = convertArgument(line, options);
  const bool blank = !options.words && line.find_first_not_of(" \t") == std::string::npos;
  require(argument.valid == (whole.valid && !blank), "argument verdict differs", line);
  if (blank) return 0;
  if (options.words) {
    require(whole.valid, "a word reported", line);
    require(argument.out == whole.out + end, "argument output differs", line);
    // The whole line is the text. Without --to, numerals become numbers and
    // numbers stay.
    if (pick == 0 && options.delimiter.empty() && !hasLongWord(line)) {
      Options written = options;
      if (written.to == ToMode::Flip) written.to = ToMode::Decimal;
      require(whole.out == convertedWords(line, written), "words differ from the rule", line);
    }
    // Numbers that a run writes may make a citation of the numeral before
    // them (Gen. vii. II gives Gen. vii. 2, then Gen. 7. 2), so only the
    // numerals --to=roman writes must read the same again.
    if (options.to != ToMode::Roman) return 0;
    Result same = convertLine(whole.out, options, 0);
    require(same.out == whole.out, "a second run differs from the first", whole.out);
    return 0;
  }
  if (!whole.valid) {
    // With one value a line, it is the invalid one; with all fields, the
    // others may still convert.
    if (pick != 3) {
      require(whole.out == line, "invalid line not copied through", line);
      require(argument.out == line + end, "invalid argument not copied through", line);
    }
    return 0;
  }
  require(argument.out == whole.out + end, "argument output differs", line);

  // A conversion may be longer than its value ("zero" for 0, a numeral for
  // a number), and its field with the blanks kept longer than kBound.
  Options command = options;
  command.longestField = romanconvert::kLongestField;
  if (options.to == ToMode::Flip) {
    Result back = convertLine(whole.out, command, 0);
    require(back.valid, "output does not convert back", whole.out);
    Result again = convertLine(back.out, command, 0);
    require(again.valid && again.out == whole.out, "round trip changes the value", whole.out);
    return 0;
  }
  Result same = convertLine(whole.out, command, 0);
  require(same.valid && same.out == whole.out, "--to twice differs from once", whole.out);
  if (options.to == ToMode::Roman) {
    Options decimal = options;
    decimal.to = ToMode::Decimal;
    Result direct = convertLine(line, decimal, 0);
    command.to = ToMode::Decimal;
    Result back = convertLine(whole.out, command, 0);
    require(direct.valid && back.valid && back.out == direct.out,
            "--to=roman's output reads as another value", whole.out);
  }
  return 0;
}
