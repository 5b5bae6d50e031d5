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

// Fully buffered, as into a file, or line by line, as stdbuf -oL makes it.
TEST(ProgramTest, ReportsAFailedWriteAndExitsOne) {
  ProcessResult run = runProgram("/dev/full");
  EXPECT_EQ(exitStatus(run), 1);
  EXPECT_EQ(run.err, "roman: write error: No space left on device\n");
  ProcessResult lines = runProcess({"/bin/sh", "-c", "exec stdbuf -oL \"$0\"", ROMAN_EXE}, "",
                                   "/dev/full", {"ASAN_OPTIONS=verify_asan_link_order=0"});
  EXPECT_EQ(exitStatus(lines), 1);
  EXPECT_EQ(lines.err, "roman: write error: No space left on device\n");
}

TEST(SelfCheckTest, ReportsNoErrorsAndTheLongestNumeral) {
  testing::internal::CaptureStdout();
  unitTest();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "maxLen=15\nunitTest() finished, 0 error found from 1 to 3999\n");
}

const char kPrompt[] = "Press any key to continue . . . ";

// What the shell of TerminalTest::startAsJob reports: the job's process id
// when it starts, the terminal's local modes each time the job stops, and
// the job's wait status when it ends.
struct JobEvent {
  enum Kind : int { kStarted, kStopped, kEnded } kind;
  long value;
};

// The program on a pseudo-terminal, driven from its master side.
class TerminalTest : public testing::Test {
 protected:
  void SetUp() override {
    // POSIX's own calls, rather than openpty, which not every system has.
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master_, 0);
    ASSERT_EQ(grantpt(master_), 0);
    ASSERT_EQ(unlockpt(master_), 0);
    ASSERT_GE(terminal(), 0);
    ASSERT_EQ(tcgetattr(slave_, &before_), 0);
  }

  void TearDown() override {
    if (jobPid_ > 0) kill(jobPid_, SIGKILL);
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    for (int fd : {master_, slave_, events_, resume_}) {
      if (fd >= 0) close(fd);
    }
  }

  // The test's own descriptor of the terminal's slave side, opened again
  // when it was closed for the program's end to be seen.
  int terminal() {
    if (slave_ < 0) slave_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    return slave_;
  }

  void closeTerminal() {
    if (slave_ >= 0) close(slave_);
    slave_ = -1;
  }

  // Starts the program with the terminal as its standard input and error,
  // and as its standard output too unless outPath names a file for it;
  // preload names a library to load into it before its own code, and
  // buffering the buffering of its standard output, as stdbuf -o takes it.
  void start(const std::string &outPath = "", const std::string &preload = "",
             const std::string &buffering = "") {
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ != 0) {
      closeTerminal();
      return;
    }
    // The child: a session of its own with the terminal as its controlling
    // one, so that Ctrl-C reaches it as SIGINT.
    leadSession();
    if (!preload.empty()) setenv("LD_PRELOAD", preload.c_str(), 1);
    runProgram(outPath, buffering);
  }

  // Plays a job-control shell: a session leader that runs the program as
  // the foreground job, in a process group of its own; whenever the job
  // stops it takes the terminal back and restores the terminal's mode, and
  // it continues the job in the foreground (fg) when resumeJob is called.
  void startAsJob() {
    int events[2];
    int resume[2];
    ASSERT_EQ(pipe(events), 0);
    ASSERT_EQ(pipe(resume), 0);
    pid_ = fork();
    ASSERT_GE(pid_, 0);
    if (pid_ == 0) {
      close(events[0]);
      close(resume[1]);
      runShell(events[1], resume[0]);
    }
    close(events[1]);
    close(resume[0]);
    events_ = events[0];
    resume_ = resume[1];
    closeTerminal();
    JobEvent started{};
    ASSERT_TRUE(nextEvent(started));
    ASSERT_EQ(started.kind, JobEvent::kStarted);
    jobPid_ = static_cast<pid_t>(started.value);
  }

  void leadSession() {
    setsid();
#ifdef TIOCSCTTY
    ioctl(slave_, TIOCSCTTY, 0);
#endif
  }

  [[noreturn]] void runProgram(const std::string &outPath, const std::string &buffering = "") {
    int out = outPath.empty() ? slave_ : open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(slave_, 0);
    dup2(out, 1);
    dup2(slave_, 2);
    close(master_);
    close(slave_);
    if (!buffering.empty()) {
      execlp("stdbuf", "stdbuf", "-o", buffering.c_str(), ROMAN_EXE, static_cast<char *>(nullptr));
    } else {
      execl(ROMAN_EXE, ROMAN_EXE, static_cast<char *>(nullptr));
    }
    _exit(127);
  }

  [[noreturn]] void runShell(int events, int resume) {
    leadSession();
    // As a shell does, so that it may take the terminal back from its job.
    signal(SIGTTOU, SIG_IGN);
    pid_t job = fork();
    if (job == 0) {
      close(events);
      close(resume);
      setpgid(0, 0);
      tcsetpgrp(slave_, getpid());
      signal(SIGTTOU, SIG_DFL);
      runProgram("");
    }
    setpgid(job, job);
    report(events, JobEvent::kStarted, job);
    int status = 0;
    while (waitpid(job, &status, WUNTRACED) == job && WIFSTOPPED(status)) {
      termios stopped{};
      tcgetattr(slave_, &stopped);
      tcsetpgrp(slave_, getpgrp());
      tcsetattr(slave_, TCSADRAIN, &before_);
      report(events, JobEvent::kStopped, static_cast<long>(stopped.c_lflag));
      char fg = 0;
      if (read(resume, &fg, 1) != 1) break;
      tcsetpgrp(slave_, job);
      kill(-job, SIGCONT);
    }
    report(events, JobEvent::kEnded, status);
    _exit(0);
  }

  static void report(int events, JobEvent::Kind kind, long value) {
    JobEvent event{kind, value};
    [[maybe_unused]] ssize_t sent = write(events, &event, sizeof event);
  }

  // The shell's next report; false when none came within 10 s.
  bool nextEvent(JobEvent &event) {
    pollfd fd = {events_, POLLIN, 0};
    if (poll(&fd, 1, 10000) <= 0) return false;
    if (read(events_, &event, sizeof event) != static_cast<ssize_t>(sizeof event)) return false;
    if (event.kind == JobEvent::kEnded) jobPid_ = -1;
    return true;
  }

  void resumeJob() { ASSERT_EQ(write(resume_, "f", 1), 1); }

  // Waits until the terminal is in the program's wait mode (no echo, no
  // line editing), looking every millisecond for up to 10 s.
  bool waitForWaitMode() {
    for (int tries = 0; tries < 10000; tries++) {
      termios now{};
      if (tcgetattr(terminal(), &now) == 0 && (now.c_lflag & (ICANON | ECHO)) == 0) return true;
      usleep(1000);
    }
    return false;
  }

  // Adds what the program writes within timeoutMs to seen_; false if
  // nothing came. Once every copy of the slave side is closed the master
  // side reads everything written to it and then fails: outputEnded_.
  bool readSome(int timeoutMs) {
    pollfd fd = {master_, POLLIN, 0};
    if (poll(&fd, 1, timeoutMs) <= 0) return false;
    char chunk[256];
    ssize_t got = read(master_, chunk, sizeof chunk);
    if (got <= 0) {
      outputEnded_ = true;
      return false;
    }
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

  // Reads all the program writes, to the end of its output, then returns
  // its wait status (-1 when it went 10 s without writing or ending). The
  // test's own copy of the slave side is closed first, so that the end of
  // the output is the end of the program.
  int waitForExit() {
    closeTerminal();
    while (!outputEnded_) {
      if (!readSome(10000) && !outputEnded_) return -1;
    }
    int status = 0;
    if (waitpid(pid_, &status, 0) != pid_) return -1;
    pid_ = -1;
    return status;
  }

  // As waitForExit, for the job that startAsJob's shell runs.
  int waitForJob() {
    if (waitForExit() == -1) return -1;
    JobEvent event{};
    while (nextEvent(event)) {
      if (event.kind == JobEvent::kEnded) return static_cast<int>(event.value);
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

  // What the program wrote after its prompt.
  std::string afterPrompt() const {
    size_t prompt = seen_.find(kPrompt);
    return prompt == std::string::npos ? "(no prompt)" : seen_.substr(prompt + sizeof kPrompt - 1);
  }

  // Still waiting a while later, with nothing more written.
  void expectStillWaiting() {
    pollfd fd = {master_, POLLIN, 0};
    EXPECT_EQ(poll(&fd, 1, 300), 0) << "the program wrote again";
    EXPECT_EQ(waitpid(pid_, nullptr, WNOHANG), 0) << "the wait ended";
  }

  // One key ends the wait: not echoed, the prompt's line ended, exit 0, and
  // the terminal as it was.
  void expectOneKeyEndsTheWait() {
    ASSERT_EQ(write(master_, "x", 1), 1);
    int status = waitForExit();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(afterPrompt(), "\r\n");
    expectTerminalRestored();
  }

  // After fg, the job waits again, and one key, not echoed, ends it and the
  // line, the terminal as it was.
  void expectAKeyEndsTheWaitAfterFg(const char *key) {
    resumeJob();
    ASSERT_TRUE(waitForWaitMode()) << "no wait mode after fg";
    ASSERT_EQ(write(master_, key, 1), 1);
    int status = waitForJob();
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(afterPrompt(), "\r\n");
    expectTerminalRestored();
  }

  void expectTerminalRestored() {
    termios after;
    ASSERT_EQ(tcgetattr(terminal(), &after), 0);
    EXPECT_EQ(after.c_lflag, before_.c_lflag);
    EXPECT_EQ(after.c_cc[VMIN], before_.c_cc[VMIN]);
  }

  int master_ = -1;
  int slave_ = -1;
  pid_t pid_ = -1;
  pid_t jobPid_ = -1;
  int events_ = -1;
  int resume_ = -1;
  termios before_{};
  std::string seen_;
  bool outputEnded_ = false;
};

TEST_F(TerminalTest, WaitsForOneKeyThenExitsZero) {
  start();
  ASSERT_TRUE(readUntil(kPrompt, 10000)) << seen_;
  EXPECT_NE(seen_.find(std::string("from 1 to 3999\r\n") + kPrompt), std::string::npos) << seen_;

  expectStillWaiting();
  expectOneKeyEndsTheWait();
}

TEST_F(TerminalTest, CtrlCEndsTheWaitWithTheTerminalRestored) {
  int status = answerPrompt("\x03");
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_EQ(afterPrompt(), "\r\n");
  expectTerminalRestored();
}

// Fully buffered, as stdbuf -o 8192 makes it, the prompt's line is ended
// on the terminal before Ctrl-C ends the program.
TEST_F(TerminalTest, CtrlCEndsThePromptsLineWhenOutputIsFullyBuffered) {
  start("", "", "8192");
  ASSERT_TRUE(readUntil(kPrompt, 10000)) << seen_;
  ASSERT_EQ(write(master_, "\x03", 1), 1);
  int status = waitForExit();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_EQ(afterPrompt(), "\r\n");
  expectTerminalRestored();
}

// A signal that ends the program during the wait (kill, a closed terminal)
// first gives the terminal back as it was, then ends it as usual.
class TerminalSignalTest : public TerminalTest, public testing::WithParamInterface<int> {};

TEST_P(TerminalSignalTest, EndsTheWaitWithTheTerminalRestored) {
  start();
  ASSERT_TRUE(readUntil(kPrompt, 10000)) << seen_;
  ASSERT_EQ(kill(pid_, GetParam()), 0);
  int status = waitForExit();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), GetParam());
  expectTerminalRestored();
}

INSTANTIATE_TEST_SUITE_P(TerminatingSignals, TerminalSignalTest, testing::Values(SIGTERM, SIGHUP));

// A program started with Ctrl-C ignored, as a shell starts a job in the
// background, leaves it ignored: the wait goes on until a key.
TEST_F(TerminalTest, CtrlCIgnoredFromTheStartLeavesTheWaitToAKey) {
  struct sigaction ignore = {};
  struct sigaction previous = {};
  ignore.sa_handler = SIG_IGN;
  sigaction(SIGINT, &ignore, &previous);
  start();
  sigaction(SIGINT, &previous, nullptr);
  ASSERT_TRUE(readUntil(kPrompt, 10000)) << seen_;
  ASSERT_EQ(write(master_, "\x03", 1), 1);
  expectStillWaiting();
  expectOneKeyEndsTheWait();
}

// A Ctrl-C between the prompt and the start of the wait, raised here by a
// preloaded library just before the program first waits on its input, ends
// the program by itself, with no key pressed.
TEST_F(TerminalTest, CtrlCJustBeforeTheWaitIsNotLost) {
  start("", ROMAN_INTERRUPT_SHIM);
  ASSERT_TRUE(readUntil(kPrompt, 10000)) << seen_;
  int status = waitForExit();
  ASSERT_TRUE(WIFSIGNALED(status)) << status;
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  expectTerminalRestored();
}

// Ctrl-Z stops the program with the terminal as it found it; after fg the
// wait goes on as before: one key, not echoed, ends it, and nothing is
// written again. The test plays the shell's part.
TEST_F(TerminalTest, CtrlZStopsWithTheTerminalRestoredAndFgWaitsAgain) {
  startAsJob();
  ASSERT_TRUE(readUntil(kPrompt, 10000)) << seen_;
  ASSERT_EQ(write(master_, "\x1a", 1), 1);
  JobEvent stop{};
  ASSERT_TRUE(nextEvent(stop));
  ASSERT_EQ(stop.kind, JobEvent::kStopped);
  EXPECT_EQ(static_cast<tcflag_t>(stop.value), before_.c_lflag) << "the mode it stopped with";

  expectAKeyEndsTheWaitAfterFg("x");
}

// Stopped from elsewhere (kill -STOP, which the program cannot catch), it
// leaves the terminal to the shell, which restores it; after fg the
// continue alone sets the wait mode again, and one key, not echoed, ends
// the wait.
TEST_F(TerminalTest, AStopFromElsewhereAndFgWaitsAgain) {
  startAsJob();
  ASSERT_TRUE(readUntil(kPrompt, 10000)) << seen_;
  ASSERT_EQ(kill(jobPid_, SIGSTOP), 0);
  JobEvent stop{};
  ASSERT_TRUE(nextEvent(stop));
  ASSERT_EQ(stop.kind, JobEvent::kStopped);

  expectAKeyEndsTheWaitAfterFg("a");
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
  ASSERT_EQ(tcsetattr(terminal(), TCSANOW, &raw), 0);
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
