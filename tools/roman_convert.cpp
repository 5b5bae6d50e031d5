// roman-convert: converts values between decimal and Roman numerals, given as
// arguments or one per line of standard input.

#include "command_line.h"
#include "convert.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#define read _read
#else
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#ifndef ROMAN_VERSION
#define ROMAN_VERSION "unknown"
#endif

namespace {

using romanconvert::Action;
using romanconvert::Converter;
using romanconvert::Messages;
using romanconvert::Output;

const char kProgram[] = "roman-convert";

// --version's text after the first line: the copyright and the licence.
const char kVersionNotice[] =
    "Copyright (c) 2026 The roman developers\n"
    "License MIT: <https://opensource.org/licenses/MIT>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// Whether a read of standard input would return at once. Before a read that
// may wait, what is converted goes out, so that nothing waits on input that
// has not come; a file, always ready, still goes out in large blocks.
bool inputReady() {
#ifdef _WIN32
  static const bool regularFile = [] {
    struct _stat64 info;
    return _fstat64(0, &info) == 0 && (info.st_mode & _S_IFREG) != 0;
  }();
  return regularFile;
#else
  pollfd in = {0, POLLIN, 0};
  return poll(&in, 1, 0) > 0;
#endif
}

// Whether path names a regular file, or a link to one.
bool isRegularFile(std::string_view path) {
  const std::string name(path);
#ifdef _WIN32
  struct _stat64 info;
  return _stat64(name.c_str(), &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFREG;
#else
  struct stat info;
  return stat(name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
#endif
}

// Converts standard input; false on a read error (reported after every
// byte read before it is written).
bool convertStdin(Converter &converter, Output &out, Messages &messages) {
  static char block[1 << 16];
  for (;;) {
    if (!inputReady() && !out.flush()) return true;
    auto got = read(0, block, sizeof block);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      // Taken first: cutShort's write may flush, which sets errno.
      const int error = errno;
      converter.cutShort();
      messages.report(std::string("read error: ") + strerror(error));
      return false;
    }
    if (got == 0) break;
    converter.feed(std::string_view(block, static_cast<size_t>(got)));
    if (converter.stopped() || out.failed()) return true;
  }
  converter.finish();
  return true;
}

// Writes out what is left; false on a write error (reported).
bool finishOutput(Output &out, Messages &messages) {
  if (out.flush()) return true;
  messages.report(std::string("write error: ") + strerror(out.error()));
  return false;
}

}  // namespace

int main(int argc, char **argv) {
#ifdef _WIN32
  // CRLF stays as it came, in and out.
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
#endif
  // Output and Messages write their own blocks; stdio adds no second buffer.
  setvbuf(stdout, nullptr, _IONBF, 0);
  Output out(stdout);
  Output err(stderr);
  Messages messages(kProgram, err, &out);

  romanconvert::Command command = romanconvert::parseCommandLine(argc, argv);
  switch (command.action) {
    case Action::UsageError:
      messages.reportUsage(command.error);
      return 2;
    case Action::Help:
      out.write(romanconvert::helpText(messages.program()));
      return finishOutput(out, messages) ? 0 : 1;
    case Action::Version:
      out.write(std::string(messages.program()) + " (roman) " + ROMAN_VERSION + "\n" +
                kVersionNotice);
      return finishOutput(out, messages) ? 0 : 1;
    case Action::Convert:
      break;
  }

  Converter converter(command.options, out, messages);
  bool readOk = true;
  if (command.readStdin) {
    readOk = convertStdin(converter, out, messages);
  } else {
    for (std::string_view value : command.values) {
      if (converter.stopped()) break;
      // `roman-convert -w book.txt` converts the text "book.txt": the file
      // was likely meant, so say how to read it.
      if (!converter.convertArgument(value) && isRegularFile(value)) {
        messages.report(romanconvert::fileNote(messages.program(), command, value));
      }
    }
  }
  if (!finishOutput(out, messages)) return 1;
  return readOk && !converter.anyFailed() ? 0 : 1;
}
