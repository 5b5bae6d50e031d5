// Fuzz target: roman-convert's conversion of one line, with options.
//
// The first byte picks the options (lowercase, Unicode output, a field, a
// delimiter, the vinculum), the second where the line is split into two
// reads, and the rest (up to a newline) is the line. For any line nothing
// may trip a sanitizer; the line must convert the same whole, in two reads
// and as an argument; an invalid line or argument is copied through
// unchanged; and what a valid line gives converts back to the same value:
// converting the output twice more must give the output again.

#include "convert.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using romanconvert::Converter;
using romanconvert::Messages;
using romanconvert::Options;
using romanconvert::Output;

struct Result {
  std::string out;
  bool valid;
};

Result convertLine(const std::string &line, const Options &options, size_t split) {
  Output out;
  Output err;
  Messages messages("convert_fuzz", err);
  Converter converter(options, out, messages);
  converter.feed(std::string_view(line).substr(0, split));
  converter.feed(std::string_view(line).substr(split));
  converter.finish();
  return {std::string(out.text()), err.text().empty()};
}

Result convertArgument(const std::string &line, const Options &options) {
  Output out;
  Output err;
  Messages messages("convert_fuzz", err);
  Converter converter(options, out, messages);
  converter.convertArgument(line);
  return {std::string(out.text()), err.text().empty()};
}

void require(bool ok, const char *what, const std::string &line) {
  if (ok) return;
  fprintf(stderr, "convert_fuzz: %s: \"%s\"\n", what, line.c_str());
  abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
  if (size < 2) return 0;
  static const char delimiters[] = ",:\t ";
  Options options;
  options.lower = (data[0] & 1) != 0;
  options.unicode = (data[0] & 2) != 0;
  options.field = (data[0] >> 2) & 3;
  if ((data[0] & 16) != 0) {
    options.delimiter = static_cast<unsigned char>(delimiters[(data[0] >> 5) & 3]);
  }
  options.vinculum = (data[0] & 128) != 0;

  const char *text = reinterpret_cast<const char *>(data + 2);
  const void *newline = memchr(text, '\n', size - 2);
  std::string line(text, newline != nullptr ? static_cast<const char *>(newline) - text : size - 2);
  size_t split = line.empty() ? 0 : data[1] % (line.size() + 1);

  Result whole = convertLine(line, options, 0);
  Result twoReads = convertLine(line, options, split);
  require(whole.out == twoReads.out && whole.valid == twoReads.valid, "reads differ", line);

  Result argument = convertArgument(line, options);
  require(argument.valid == whole.valid, "argument verdict differs", line);
  if (!whole.valid) {
    require(whole.out == line, "invalid line not copied through", line);
    require(argument.out == line + "\n", "invalid argument not copied through", line);
    return 0;
  }
  require(argument.out == whole.out + "\n", "argument output differs", line);

  Result back = convertLine(whole.out, options, 0);
  require(back.valid, "output does not convert back", whole.out);
  Result again = convertLine(back.out, options, 0);
  require(again.valid && again.out == whole.out, "round trip changes the value", whole.out);
  return 0;
}
