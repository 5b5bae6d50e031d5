// Runs a built program as a user would, with the given arguments and input,
// and collects what it wrote and how it ended.

#ifndef ROMAN_TESTS_PROCESS_H
#define ROMAN_TESTS_PROCESS_H

#include <sys/resource.h>

#include <string>
#include <vector>

struct ProcessResult {
  int status = -1;     // as waitpid reports it
  std::string out;     // standard output, unless it went to a path of its own
  std::string err;     // standard error
  long maxRssKiB = 0;  // the child's peak resident memory
};

// Runs argv[0] with argv. Standard input is the file inputPath (/dev/null
// when empty), standard output goes to outPath (a temporary file, then read
// back, when empty), and env entries ("NAME=value") are added to the
// environment.
ProcessResult runProcess(const std::vector<std::string> &argv, const std::string &inputPath = "",
                         const std::string &outPath = "", const std::vector<std::string> &env = {});

// A path in the temporary directory that no other test process uses.
std::string tempPath(const std::string &name);

// Writes text to a new temporary file and returns its path.
std::string writeTempFile(const std::string &name, const std::string &text);

std::string readFile(const std::string &path);

// The exit status, or -1 when the process did not exit normally.
int exitStatus(const ProcessResult &result);

#endif
