// roman-convert while it runs: output that must not wait for input yet to
// come, a full device, and a terminal.

#include "process.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;

// roman-convert started with the given descriptors as its standard input,
// output and error (-1 keeps the test's own).
class Child {
 public:
  Child(const std::vector<std::string> &args, int in, int out, int err = -1) {
    pid_ = fork();
    if (pid_ != 0) return;
    setsid();
#ifdef TIOCSCTTY
    if (isatty(in) != 0) ioctl(in, TIOCSCTTY, 0);
#endif
    if (in >= 0) dup2(in, 0);
    if (out >= 0) dup2(out, 1);
    if (err >= 0) dup2(err, 2);
    std::vector<char *> argv = {const_cast<char *>(ROMAN_CONVERT_EXE)};
    for (const std::string &arg : args) argv.push_back(const_cast<char *>(arg.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  Child(const Child &) = delete;
  Child &operator=(const Child &) = delete;
  ~Child() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  // The exit status once it ends, or -1 when it ends otherwise; -2 when it
  // has not ended within deadlineMs (-1: no deadline).
  int wait(int deadlineMs = -1) {
    int status = 0;
    for (int waited = 0; waitpid(pid_, &status, deadlineMs < 0 ? 0 : WNOHANG) == 0; waited += 10) {
      if (waited >= deadlineMs) return -2;
      usleep(10 * 1000);
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
};

// Reads what fd has onto seen, waiting up to deadlineMs for it; false at
// the end, or when nothing came.
bool readMore(int fd, std::string &seen, int deadlineMs) {
  pollfd ready = {fd, POLLIN, 0};
  if (poll(&ready, 1, deadlineMs) <= 0) return false;
  char chunk[256];
  ssize_t got = read(fd, chunk, sizeof chunk);
  if (got <= 0) return false;
  seen.append(chunk, static_cast<size_t>(got));
  return true;
}

// Reads from fd until text has been seen or deadlineMs passed without more
// bytes; returns all that was read.
std::string readUntil(int fd, const std::string &text, int deadlineMs = 10000) {
  std::string seen;
  while (seen.find(text) == std::string::npos && readMore(fd, seen, deadlineMs)) {
  }
  return seen;
}

// Reads from fd onto seen until it holds at least size bytes, or until
// the end or deadlineMs without more bytes.
void readAtLeast(int fd, size_t size, std::string &seen, int deadlineMs = 10000) {
  while (seen.size() < size && readMore(fd, seen, deadlineMs)) {
  }
}

struct Pipe {
  int read = -1;
  int write = -1;
  Pipe() {
    int fds[2];
    if (pipe(fds) != 0) return;
    // Neither end leaks into the child but as its standard descriptors.
    fcntl(fds[0], F_SETFD, FD_CLOEXEC);
    fcntl(fds[1], F_SETFD, FD_CLOEXEC);
    read = fds[0];
    write = fds[1];
  }
  Pipe(const Pipe &) = delete;
  Pipe &operator=(const Pipe &) = delete;
  ~Pipe() {
    closeRead();
    closeWrite();
  }
  void closeRead() {
    if (read >= 0) close(read);
    read = -1;
  }
  void closeWrite() {
    if (write >= 0) close(write);
    write = -1;
  }
};

bool send(int fd, const std::string &text) {
  return ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

struct LiveCase {
  std::vector<std::string> args;
  char end;  // the record end: a newline, or with -z a NUL
  // Where the input is cut: each piece sent, given time to be read on its
  // own, and what must come out after it, following what came before,
  // before the next is sent.
  std::vector<std::pair<std::string, std::string>> pieces;
};

void PrintTo(const LiveCase &c, std::ostream *os) {
  for (const auto &piece : c.pieces) *os << '\'' << piece.first << "' ";
}

class LiveInputTest : public testing::TestWithParam<LiveCase> {};

// A writer that keeps the pipe open, as `tail -f` does, sees each converted
// line, or the part of it that no later input can change, without sending
// more: whichever read brings the end of a field or record.
TEST_P(LiveInputTest, AnswersWhatEndsBeforeMoreComes) {
  const LiveCase &c = GetParam();
  Pipe in;
  Pipe out;
  Child child(c.args, in.read, out.write);
  in.closeRead();
  out.closeWrite();
  // All that must have come out so far, and all that did: a piece may be
  // answered sooner than the table asks, but never later.
  std::string expected;
  std::string seen;
  for (const auto &[sent, shown] : c.pieces) {
    if (&sent != &c.pieces.front().first) usleep(200 * 1000);
    ASSERT_TRUE(send(in.write, sent));
    expected += shown;
    readAtLeast(out.read, expected.size(), seen);
    EXPECT_EQ(seen.substr(0, expected.size()), expected) << "after '" << sent << "'";
  }
  // A last record that every mode converts, the same way.
  const std::string end(1, c.end);
  ASSERT_TRUE(send(in.write, end + "XIII" + end));
  in.closeWrite();
  readAtLeast(out.read, std::string::npos, seen);
  EXPECT_EQ(seen, expected + end + "13" + end);
  EXPECT_EQ(child.wait(), 0);
}

INSTANTIATE_TEST_SUITE_P(Pipes, LiveInputTest,
                         testing::Values(
                             LiveCase{
                                 {                },
                                 '\n', {{"12\n", "XII\n"}}
},
                             LiveCase{{"-f", "1"}, '\n', {{"12 a\n", "XII a\n"}}},
                             LiveCase{{"--invalid=warn"}, '\n', {{"IIII\n", "IIII\n"}}},
                             // A value whose end, or that of its field, a later read brings.
                             LiveCase{{}, '\n', {{"XI", ""}, {"V\n", "14\n"}}},
                             LiveCase{{"-f", "1"}, '\n', {{"XI", ""}, {"V b\n", "14 b\n"}}},
                             LiveCase{{"-z"}, '\0', {{"XI", ""}, {"V\0"s, "14\0"s}}},
                             LiveCase{{"-d,"}, '\n', {{"XI", ""}, {"V,X", "14,X"}}},
                             LiveCase{{"-f", "1"}, '\n', {{"XI", ""}, {"V X", "14 X"}}},
                             LiveCase{{"-d", "§"}, '\n', {{"XIV\xc2", ""}, {"\xa7X", "14§X"}}},
                             // A CR may begin CRLF and waits for the next byte, but
                             // with -z it is a byte like any other.
                             LiveCase{{}, '\n', {{"12\r", ""}, {"\n", "XII\r\n"}}},
                             LiveCase{{"-z", "-f", "1"},
                                      '\0',
                                      {{"X ab\r", "10 ab\r"}, {"cd", "cd"}, {" V\0"s, " V\0"s}}},
                             // Under --words, a value that a later read ends.
                             LiveCase{{"-w"}, '\n', {{"Louis XI", ""}, {"V\n", "Louis 14\n"}}}));

// Under --words what a read decides goes out, though its line goes on: the
// words before one that the read cuts, and those that a later read decides.
INSTANTIATE_TEST_SUITE_P(
    WordsPipes, LiveInputTest,
    testing::Values(
        LiveCase{
            {"-w"            },
            '\n', { {"Louis XIV and", "Louis 14 "}, {"\n", "and\n"}}
},
        LiveCase{{"-w"}, '\n', {{"Louis XI", "Louis "}, {"V and", "14 "}, {"\n", "and\n"}}}));

// Under --invalid=abort the command stops reading at the first invalid
// value: input that goes on, as from `yes Q`, does not keep it running.
TEST(AbortTest, StopsReadingAtTheFirstInvalidValue) {
  Pipe in;
  Pipe out;
  Pipe err;
  Child child({"--invalid=abort"}, in.read, out.write, err.write);
  in.closeRead();
  out.closeWrite();
  err.closeWrite();
  ASSERT_TRUE(send(in.write, "Q\nQ\nQ\n"));
  const std::string message = "roman-convert: line 1: 'Q': not a number or Roman numeral\n";
  EXPECT_EQ(readUntil(err.read, message), message);
  EXPECT_EQ(child.wait(10000), 1) << "it waits for input after the abort";
}

// A pseudo-terminal: the test types on its master side, and the command
// has the other side as its standard input.
struct Terminal {
  int master = -1;
  int slave = -1;
  Terminal() {
    master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return;
    const char *name = ptsname(master);
    if (name != nullptr) slave = open(name, O_RDWR | O_NOCTTY);
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(slave, F_SETFD, FD_CLOEXEC);
  }
  Terminal(const Terminal &) = delete;
  Terminal &operator=(const Terminal &) = delete;
  ~Terminal() {
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
  }
};

// A line typed at a terminal is answered at once, on the terminal...
TEST(TerminalInputTest, AnswersEachTypedLineOnTheTerminal) {
  Terminal terminal;
  ASSERT_GE(terminal.slave, 0);
  Child child({}, terminal.slave, terminal.slave, terminal.slave);
  ASSERT_TRUE(send(terminal.master, "12\n"));
  // The terminal echoes the line, then shows the answer.
  EXPECT_EQ(readUntil(terminal.master, "XII\r\n"), "12\r\nXII\r\n");
  ASSERT_TRUE(send(terminal.master, "\x04"));  // end of input
  EXPECT_EQ(child.wait(), 0);
}

// ... and in a pipe when standard output goes to one.
TEST(TerminalInputTest, AnswersEachTypedLineInAPipe) {
  Terminal terminal;
  ASSERT_GE(terminal.slave, 0);
  Pipe out;
  Child child({"-f", "2"}, terminal.slave, out.write, terminal.slave);
  out.closeWrite();
  ASSERT_TRUE(send(terminal.master, "a 12\n"));
  EXPECT_EQ(readUntil(out.read, "\n"), "a XII\n");
  ASSERT_TRUE(send(terminal.master, "b 13\n"));
  EXPECT_EQ(readUntil(out.read, "\n"), "b XIII\n");
  ASSERT_TRUE(send(terminal.master, "\x04"));
  EXPECT_EQ(child.wait(), 0);
}

// ... and a message comes after the lines before it, with a file of lines
// read at once.
TEST(TerminalInputTest, ShowsAMessageAfterTheLinesBeforeIt) {
  Terminal terminal;
  ASSERT_GE(terminal.slave, 0);
  const int in = open(writeTempFile("terminal.txt", "12\nIIII\n3\n").c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(in, 0);
  Child child({}, in, terminal.slave, terminal.slave);
  close(in);
  const std::string shown =
      "XII\r\nroman-convert: line 2: 'IIII': not in canonical form; 4 is written IV\r\n"
      "IIII\r\nIII\r\n";
  EXPECT_EQ(readUntil(terminal.master, shown), shown);
  EXPECT_EQ(child.wait(), 1);
}

// The shell that runs script, with roman-convert as $0 and args after it.
ProcessResult runShell(const std::string &script, const std::vector<std::string> &args = {},
                       const std::string &inputPath = "", const std::string &outPath = "",
                       const std::vector<std::string> &env = {}) {
  std::vector<std::string> argv = {"/bin/sh", "-c", script, ROMAN_CONVERT_EXE};
  argv.insert(argv.end(), args.begin(), args.end());
  return runProcess(argv, inputPath, outPath, env);
}

const char kWriteError[] = "roman-convert: write error: No space left on device\n";

// A write error stops the command at once, however much input is ready.
TEST(FullDeviceTest, AFileOfValidLinesStopsAtTheFirstWriteError) {
  const std::string path = tempPath("many_lines.txt");
  {
    std::string lines;
    for (int k = 0; k < 4 << 20; k++) lines += "12\n";
    std::ofstream(path, std::ios::binary) << lines;
  }
  const int in = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(in, 0);
  ASSERT_GE(full, 0);
  Pipe err;
  Child child({}, in, full, err.write);
  err.closeWrite();
  EXPECT_EQ(readUntil(err.read, "device\n"), kWriteError);
  EXPECT_EQ(child.wait(), 1);
  // The input it shares with the test shows how far it read: a few blocks
  // of the 12 MiB.
  EXPECT_LT(lseek(in, 0, SEEK_CUR), 1 << 20);
  close(in);
  close(full);
  std::remove(path.c_str());
}

// Endless input, with no line or field end in it: the one value too long to
// judge is reported, then the write error.
TEST(FullDeviceTest, EndlessInputStopsAtTheFirstWriteError) {
  std::string zeros;
  for (int k = 0; k < 40; k++) zeros += "\\x00";
  ProcessResult run = runShell("exec timeout 10 \"$0\" </dev/zero", {}, "", "/dev/full");
  EXPECT_EQ(exitStatus(run), 1);
  EXPECT_EQ(run.err,
            "roman-convert: line 1: '" + zeros + "...': longer than 65536 bytes\n" + kWriteError);
  ProcessResult yes = runShell("yes 12 2>/dev/null | timeout 10 \"$0\"", {}, "", "/dev/full");
  EXPECT_EQ(exitStatus(yes), 1);
  EXPECT_EQ(yes.err, kWriteError);
}

// A producer that pauses does not keep the command waiting: the write error
// is met before the next read, and the command ends with it.
TEST(FullDeviceTest, APausingProducerDoesNotDelayTheWriteError) {
  Pipe in;
  Pipe err;
  const int full = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(full, 0);
  Child child({}, in.read, full, err.write);
  in.closeRead();
  err.closeWrite();
  close(full);
  ASSERT_TRUE(send(in.write, "XIV\n"));
  EXPECT_EQ(readUntil(err.read, "device\n"), kWriteError);
  EXPECT_EQ(child.wait(10000), 1) << "it waits for input, the write error met";
}

// A read that a signal interrupts is made again.
TEST(InterruptedReadTest, IsRetried) {
  ProcessResult run = runProcess({ROMAN_CONVERT_EXE}, writeTempFile("eintr.txt", "12\nxiv\n"), "",
                                 {std::string("LD_PRELOAD=") + ROMAN_READ_EINTR_SHIM});
  EXPECT_EQ(run.out, "XII\n14\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(exitStatus(run), 0);
}

struct ReadErrorCase {
  std::vector<std::string> args;
  std::string input;  // read whole, then the next read fails
  std::string out;
};

void PrintTo(const ReadErrorCase &c, std::ostream *os) {
  for (const std::string &arg : c.args) *os << arg << ' ';
}

class ReadErrorTest : public testing::TestWithParam<ReadErrorCase> {};

// Every byte read before a read error is written, then the message: the
// line or field the error cuts as it came, with no ending added, as it
// might have gone on, and the fields before it in its line converted.
TEST_P(ReadErrorTest, WritesAllThatWasReadThenTheMessage) {
  const ReadErrorCase &c = GetParam();
  std::vector<std::string> argv = {"/bin/sh", "-c", "exec env LD_PRELOAD=\"$0\" \"$@\" 2>&1",
                                   ROMAN_READ_EIO_SHIM, ROMAN_CONVERT_EXE};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  ProcessResult run = runProcess(argv, writeTempFile("read_error.txt", c.input));
  // The bytes read, then the message (apart, as the bytes may be many).
  EXPECT_EQ(run.out.substr(0, c.out.size()), c.out);
  EXPECT_EQ(run.out.substr(std::min(c.out.size(), run.out.size())),
            "roman-convert: read error: Input/output error\n");
  EXPECT_EQ(exitStatus(run), 1);
}

INSTANTIATE_TEST_SUITE_P(Cuts, ReadErrorTest,
                         testing::Values(
                             ReadErrorCase{
                                 {},
                                 "5\n6", "V\n6"
},
                             // A cut value is not judged, and a CR that may begin CRLF is kept.
                             ReadErrorCase{{}, "5\nIIII", "V\nIIII"},
                             ReadErrorCase{{}, "5\r\n6\r", "V\r\n6\r"},
                             ReadErrorCase{{"-f", "1"}, "5\n6 IIII", "V\nVI IIII"},
                             ReadErrorCase{{"-f", "2"}, "5\n6 IIII", "5\n6 IIII"},
                             ReadErrorCase{{"-f", "1,2"}, "5 6\n7 8", "V VI\nVII 8"},
                             ReadErrorCase{{"-d", ",", "-f", "2"}, "a,5\nb,6", "a,V\nb,6"},
                             // The start of a delimiter of two bytes, cut.
                             ReadErrorCase{{"-d", "§"}, "5§a\n6\xc2", "V§a\n6\xc2"},
                             ReadErrorCase{{"-z"},
                                           std::string("5\0"
                                                       "6",
                                                       3),
                                           std::string("V\0"
                                                       "6",
                                                       3)},
                             ReadErrorCase{{"-z", "-f", "2"},
                                           std::string("a 5\0b 6\r", 8),
                                           std::string("a V\0b 6\r", 8)},
                             // A whole block, whose cut line no longer fits in the
                             // output buffer beside the line before it: the write
                             // that makes room comes after the error is taken.
                             ReadErrorCase{{},
                                           "12\n" + std::string((1 << 16) - 3, 'x'),
                                           "XII\n" + std::string((1 << 16) - 3, 'x')}));

TEST(FullDeviceTest, HelpAndVersionReportTheWriteError) {
  for (const char *option : {"--help", "--version"}) {
    ProcessResult run = runProcess({ROMAN_CONVERT_EXE, option}, "", "/dev/full");
    EXPECT_EQ(exitStatus(run), 1) << option;
    EXPECT_EQ(run.err, "roman-convert: write error: No space left on device\n") << option;
  }
}

}  // namespace
