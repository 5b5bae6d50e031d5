// The built program, run as a user runs it: redirected, on a full device, and
// on a terminal where it waits for a key.

#include "process.h"
#include "unit_test.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

namespace {

ProcessResult runProgram(const std::string &outPath = "") {
  return runProcess({ROMAN_EXE}, "", outPath);
}

TEST(ProgramTest, PrintsTheTranscriptAndExitsZero) {
  ProcessResult run = runProgram();
  EXPECT_EQ(run.out, readFile(ROMAN_EXPECTED_OUTPUT));
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(exitStatus(run), 0);
}

TEST(ProgramTest, ReportsAFailedWriteAndExitsOne) {
  ProcessResult run = runProgram("/dev/full");
  EXPECT_EQ(exitStatus(run), 1);
  EXPECT_EQ(run.err, "roman: write error: No space left on device\n");
}

// The self-check's assertion stays compiled in whatever the build type.
TEST(ProgramTest, KeepsTheSelfCheckAssertionInTheBinary) {
  EXPECT_NE(readFile(ROMAN_EXE).find("!isLegal(illegalStrs[i])"), std::string::npos);
}

TEST(SelfCheckTest, ReportsNoErrorsAndTheLongestNumeral) {
  testing::internal::CaptureStdout();
  unitTest();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "maxLen=15\nunitTest() finished, 0 error found from 1 to 3999\n");
}

const char kPrompt[] = "Press any key to continue . . . ";

// The program on a pseudo-terminal, driven from its master side.
class TerminalTest : public testing::Test {
 protected:
  void SetUp() override {
    // POSIX's own calls, rather than openpty, which not every system has.
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    const char *name = ptsname(master_);
    ASSERT_NE(name, nullptr);
    slave_ = open(name, O_RDWR | O_NOCTTY);
    ASSERT_GE(slave_, 0);
    ASSERT_EQ(tcgetattr(slave_, &before_), 0);
  }

  // Starts the program with the terminal as its standard input and error,
  // and as its standard output too unless outPath names a file for it.
  void start(const std::string &outPath = "") {
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ != 0) return;
    // The child: a session of its own with the terminal as its controlling
    // one, so that Ctrl-C reaches it as SIGINT.
    setsid();
#ifdef TIOCSCTTY
    ioctl(slave_, TIOCSCTTY, 0);
#endif
    int out = outPath.empty() ? slave_ : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(slave_, 0);
    dup2(out, 1);
    dup2(slave_, 2);
    close(master_);
    close(slave_);
    execl(ROMAN_EXE, ROMAN_EXE, static_cast<char *>(nullptr));
    _exit(127);
  }

  void TearDown() override {
    if (pid_ > 0 && waitpid(pid_, nullptr, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    close(master_);
    close(slave_);
  }

  // Adds what the program writes within timeoutMs to seen_; false if nothing.
  bool readSome(int timeoutMs) {
    pollfd fd = {master_, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) return false;
    char chunk[256];
    ssize_t got = read(master_, chunk, sizeof chunk);
    if (got <= 0) return false;
    seen_.append(chunk, static_cast<size_t>(got));
    return true;
  }

  // Reads what the program writes until text has appeared or timeoutMs passed.
  bool readUntil(const std::string &text, int timeoutMs) {
    while (seen_.find(text) == std::string::npos) {
      if (!readSome(timeoutMs)) return false;
    }
    return true;
  }

  // Waits for the program to end and returns its wait status.
  int waitForExit() {
    for (int tries = 0; tries < 1000; tries++) {
      int status = 0;
      pid_t done = waitpid(pid_, &status, WNOHANG);
      if (done == pid_) {
        pid_ = -1;
        return status;
      }
      readSome(10);  // keeps draining the master side meanwhile
    }
    return -1;
  }

  // Starts the program, sends keys once it prompts, and returns its wait
  // status (-1 when there was no prompt or no end).
  int answerPrompt(const std::string &keys) {
    start();
    if (!readUntil(kPrompt, 10000)) return -1;
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) return -1;
    return waitForExit();
  }

  void expectTerminalRestored() {
    termios after;
    ASSERT_EQ(tcgetattr(slave_, &after), 0);
    EXPECT_EQ(after.c_lflag, before_.c_lflag);
    EXPECT_EQ(after.c_cc[VMIN], before_.c_cc[VMIN]);
  }

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  termios before_{};
  std::string seen_;
};

TEST_F(TerminalTest, WaitsForOneKeyThenExitsZero) {
  start();
  ASSERT_TRUE(readUntil(kPrompt, 10000)) << seen_;
  EXPECT_NE(seen_.find(std::string("from 1 to 3999\r\n") + kPrompt), std::string::npos) << seen_;

  // Still waiting a while later, with nothing more written.
  pollfd fd = {master_, POLLIN, 0};
  EXPECT_EQ(poll(&fd, 1, 300), 0);
  EXPECT_EQ(waitpid(pid_, nullptr, WNOHANG), 0);

  ASSERT_EQ(write(master_, "x", 1), 1);
  int status = waitForExit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The key is not echoed; the prompt's line is ended.
  EXPECT_EQ(seen_.substr(seen_.find(kPrompt) + sizeof kPrompt - 1), "\r\n");
  expectTerminalRestored();
}

TEST_F(TerminalTest, CtrlCEndsTheWaitWithTheTerminalRestored) {
  int status = answerPrompt("\x03");
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  expectTerminalRestored();
}

// An arrow key sends three bytes: all of them are one key press, and none
// may be left for the shell to read after the program.
TEST_F(TerminalTest, AKeyOfSeveralBytesLeavesNothingBehind) {
  int status = answerPrompt("\x1b[A");
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);

  // In canonical mode a partial line looks like nothing pending, so look in
  // raw mode, without waiting.
  termios raw = before_;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  ASSERT_EQ(tcsetattr(slave_, TCSANOW, &raw), 0);
  char left[16];
  EXPECT_LE(read(slave_, left, sizeof left), 0) << "bytes left on the terminal";
}

// With standard output going elsewhere nobody sees a prompt, so nothing
// waits: the file holds exactly the program's text.
TEST_F(TerminalTest, DoesNotWaitWhenOutputIsRedirected) {
  std::string outPath = tempPath("terminal_stdout.txt");
  start(outPath);
  int status = waitForExit();
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(readFile(outPath), readFile(ROMAN_EXPECTED_OUTPUT));
  EXPECT_EQ(seen_, "");
}

}  // namespace
