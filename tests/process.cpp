/*
 * Runs a child to its end with its standard streams tied to files, then gathers its wait status,
 * peak memory and output. With files instead of pipes, the child cannot block on a full pipe while
 * the parent waits. The capture files have fixed names within one test process, so each run
 * overwrites the last one's and runs must not overlap.
 */
#include "process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

std::string readFile(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A path of this test process's own in the temporary directory, so that
// tests run in parallel do not share files.
std::string tempPath(const std::string &name) {
  return testing::TempDir() + std::to_string(getpid()) + "_" + name;
}

std::string writeTempFile(const std::string &name, const std::string &text) {
  std::string path = tempPath(name);
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

// A status of 256 gives 1; death by SIGINT (2) gives -1, as does the initial -1 that a failed
// spawn leaves.
int exitStatus(const ProcessResult &result) {
  return WIFEXITED(result.status) ? WEXITSTATUS(result.status) : -1;
}

ProcessResult runProcess(const std::vector<std::string> &argv, const std::string &inputPath,
                         const std::string &outPath, const std::vector<std::string> &env) {
  std::string out = outPath.empty() ? tempPath("stdout.txt") : outPath;
  std::string err = tempPath("stderr.txt");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, inputPath.empty() ? "/dev/null" : inputPath.c_str(),
                                   O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

  std::vector<char *> args;
  args.reserve(argv.size() + 1);
  for (const std::string &arg : argv) args.push_back(const_cast<char *>(arg.c_str()));
  args.push_back(nullptr);
  // Added entries go first, so that getenv, which takes the first match, finds them before
  // inherited ones of the same name.
  std::vector<std::string> environment(env);
  for (char **entry = environ; *entry != nullptr; entry++) environment.emplace_back(*entry);
  std::vector<char *> envp;
  envp.reserve(environment.size() + 1);
  // Pointers are taken only once the vector is complete, since growing it could move the strings.
  for (std::string &entry : environment) envp.push_back(&entry[0]);
  envp.push_back(nullptr);

  pid_t pid = 0;
  int rc = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  ProcessResult result;
  if (rc != 0) {
    result.err = "spawn failed";
    return result;
  }
  rusage usage{};
  wait4(pid, &result.status, 0, &usage);
  result.maxRssKiB = usage.ru_maxrss;
  if (outPath.empty()) result.out = readFile(out);
  result.err = readFile(err);
  return result;
}
