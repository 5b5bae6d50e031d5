// The examples of roman-convert's manual page and README, run as written:
// each "$ command" line through sh, its output compared byte for byte with
// the lines that follow it.

#include "command_line.h"
#include "process.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

struct Example {
  std::string command;
  std::string expected;  // as a terminal shows it, then "exit status N"
};

std::vector<std::string> splitLines(const std::string &text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool startsWith(const std::string &text, const std::string &prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The examples among lines: each "$ " line, the "> " lines that go on with
// its command, and the lines after them, up to the next "$ " line, a "```"
// line, the end, or (with blankEnds) a blank line.
std::vector<Example> examplesIn(const std::vector<std::string> &lines, bool blankEnds) {
  std::vector<Example> examples;
  bool inExample = false;
  for (const std::string &line : lines) {
    if (startsWith(line, "$ ")) {
      examples.push_back({line.substr(2), ""});
      inExample = true;
    } else if (inExample && examples.back().expected.empty() && startsWith(line, "> ")) {
      examples.back().command += "\n" + line.substr(2);
    } else if (line == "```" || (blankEnds && line.empty())) {
      inExample = false;
    } else if (inExample) {
      examples.back().expected += line + "\n";
    }
  }
  return examples;
}

// The manual page as man shows it, wide enough that no example line wraps
// (the pages' warnings are checked at 80 columns by Man.PagesFormatWithoutWarnings).
std::string renderPage(const std::string &page, std::string &warnings) {
  ProcessResult run = runProcess({"/bin/sh", "-c", "exec man -l \"$0\"", page}, "", "",
                                 {"MANWIDTH=200", "LC_ALL=C.UTF-8", "MAN_KEEP_FORMATTING="});
  warnings = run.err;
  return exitStatus(run) == 0 ? run.out : "";
}

// The lines of a section, without the page's indentation.
std::vector<std::string> pageSection(const std::string &rendered, const std::string &name) {
  std::vector<std::string> section;
  bool inside = false;
  for (const std::string &line : splitLines(rendered)) {
    if (!line.empty() && line[0] != ' ') {
      inside = line == name;
      continue;
    }
    if (!inside) continue;
    size_t indent = line.find_first_not_of(' ');
    section.push_back(indent == std::string::npos ? "" : line.substr(std::min<size_t>(indent, 7)));
  }
  return section;
}

std::string convertDirectory() {
  std::string exe = ROMAN_CONVERT_EXE;
  return exe.substr(0, exe.rfind('/'));
}

// Runs script in sh with roman-convert first on PATH; returns its output.
std::string runScript(const std::string &script) {
  std::string path = writeTempFile(
      "example.sh", "PATH='" + convertDirectory() + "':\"$PATH\"\nexport PATH\n" + script);
  ProcessResult run =
      runProcess({"/bin/sh", path}, "", "", {"LC_ALL=C.UTF-8", "TMPDIR=" + testing::TempDir()});
  return run.out + run.err;
}

// One example in sh: its standard output and standard error into one file,
// in the order a terminal shows them, then its exit status when it is not 0
// (with statusLine) and left in $? for the next.
std::string exampleScript(const Example &example, bool statusLine) {
  return "{ " + example.command + "\n} >\"$work/out\" 2>&1; status=$?; cat \"$work/out\"\n" +
         (statusLine ? "[ $status -eq 0 ] || echo \"exit status $status\"\n" : "") +
         "(exit $status)\n";
}

// Examples run in a folder of their own, where they may make files.
const char kScriptStart[] =
    "work=$(mktemp -d) && cd \"$work\" || exit 1\ntrap 'rm -rf \"$work\"' EXIT\n";

TEST(ManualPageTest, EachExampleWritesWhatThePageShows) {
  std::string warnings;
  std::string rendered = renderPage(ROMAN_CONVERT_MAN, warnings);
  if (rendered.empty() && warnings.find("not found") != std::string::npos) {
    GTEST_SKIP() << "man is not installed";
  }
  std::vector<Example> examples = examplesIn(pageSection(rendered, "EXAMPLES"), true);
  ASSERT_GE(examples.size(), 6u) << rendered;
  // In one shell, so that an example sees the files made before it.
  std::string script = kScriptStart;
  std::string expected;
  for (const Example &example : examples) {
    script += exampleScript(example, true);
    expected += example.expected;
  }
  EXPECT_EQ(runScript(script), expected);
}

// The page's OPTIONS are the rows of the option table, as --help shows them.
TEST(ManualPageTest, ListsEachOptionOfTheTable) {
  std::string warnings;
  std::string rendered = renderPage(ROMAN_CONVERT_MAN, warnings);
  if (rendered.empty() && warnings.find("not found") != std::string::npos) {
    GTEST_SKIP() << "man is not installed";
  }
  std::vector<std::string> listed;
  for (const std::string &line : pageSection(rendered, "OPTIONS")) {
    std::string synopsis = line.substr(0, line.find("  "));
    if (startsWith(synopsis, "-") && synopsis != "--") listed.push_back(synopsis);
  }
  std::vector<std::string> rows;
  for (const romanconvert::OptionRow &row : romanconvert::kOptionRows) {
    rows.push_back(optionSynopsis(row));
  }
  EXPECT_EQ(listed, rows);
}

// A fenced block of the README: its info string ("console", "c main.c"),
// its lines, and the headings it stands under.
struct Block {
  std::string section;     // the "## " heading above it ("" before the first)
  std::string subsection;  // the "### " heading above it within that section
  std::string info;
  std::vector<std::string> lines;
};

std::vector<Block> readmeBlocks() {
  std::vector<Block> blocks;
  std::string section;
  std::string subsection;
  bool inBlock = false;
  for (const std::string &line : splitLines(readFile(ROMAN_README))) {
    if (inBlock) {
      if (line == "```") {
        inBlock = false;
      } else {
        blocks.back().lines.push_back(line);
      }
    } else if (startsWith(line, "```")) {
      blocks.push_back({section, subsection, line.substr(3), {}});
      inBlock = true;
    } else if (startsWith(line, "## ")) {
      section = line;
      subsection.clear();
    } else if (startsWith(line, "### ")) {
      subsection = line;
    }
  }
  return blocks;
}

// The examples of the console blocks for which take(block) holds.
template <typename Take>
std::vector<Example> consoleExamples(Take take) {
  std::vector<std::string> lines;
  for (const Block &block : readmeBlocks()) {
    if (block.info != "console" || !take(block)) continue;
    lines.insert(lines.end(), block.lines.begin(), block.lines.end());
    lines.emplace_back("```");
  }
  return examplesIn(lines, false);
}

// The examples that build against the install: the C library's and
// roman.hpp's.
bool needsTheInstall(const Block &block) {
  return block.section == "## The C library" || block.section == "## roman.hpp";
}

// The console blocks of the programs, in one shell, so that `echo $?` sees
// the command before it.
TEST(ReadmeTest, ConsoleBlocksOfTheProgramsWriteWhatTheyShow) {
  std::vector<Example> examples =
      consoleExamples([](const Block &block) { return !needsTheInstall(block); });
  ASSERT_GE(examples.size(), 8u);
  std::string exe = ROMAN_EXE;
  std::string script = "PATH='" + exe.substr(0, exe.rfind('/')) + "':\"$PATH\"\n" + kScriptStart;
  std::string expected;
  for (const Example &example : examples) {
    script += exampleScript(example, false);
    expected += example.expected;
  }
  EXPECT_EQ(runScript(script), expected);
}

// Whether the README's text, outside its blocks, has text.
bool readmeSays(const std::string &text) {
  std::string prose;
  bool inBlock = false;
  for (const std::string &line : splitLines(readFile(ROMAN_README))) {
    if (startsWith(line, "```")) inBlock = !inBlock;
    if (!inBlock) prose += line + " ";
  }
  return prose.find(text) != std::string::npos;
}

// Whether an sh block of the README has the line.
bool readmeRuns(const std::string &command) {
  for (const Block &block : readmeBlocks()) {
    if (!startsWith(block.info, "sh")) continue;
    for (const std::string &line : block.lines) {
      if (line == command) return true;
    }
  }
  return false;
}

// Lines of sh that copy each block whose info string names a file ("c
// main.c") into that file; the names, in order, go to names.
std::string copyNamedBlocks(std::vector<std::string> &names) {
  std::string script;
  for (const Block &block : readmeBlocks()) {
    size_t space = block.info.find(' ');
    if (space == std::string::npos) continue;
    std::string name = block.info.substr(space + 1);
    std::string text;
    for (const std::string &line : block.lines) text += line + "\n";
    std::string path = writeTempFile("readme-" + name, text);
    script.append("cp '").append(path).append("' ").append(name).append(" || exit 1\n");
    names.push_back(name);
  }
  return script;
}

// The README's install command for this build ("cmake --install build
// --prefix ~/.local", or build-shared into a prefix of its own with the
// shared library), run with HOME in the build tree and the build folder's
// name standing for this build; then its main.c and main.cpp built against
// that install and run, as the C library's and roman.hpp's console blocks
// show (main.c with pkg-config, and with its CMakeLists.txt); then the README's uninstall command,
// which leaves no file in the prefix. The same install and uninstall into a prefix with a space in
// it leave none there either.
TEST(ReadmeTest, InstallExamplesBuildAndRunAgainstTheInstall) {
  const std::string kind = ROMAN_README_INSTALL;
  if (kind.empty()) GTEST_SKIP() << "this build is not installed as the README shows";
  const bool shared = kind == "shared";
  const std::string buildName = shared ? "build-shared" : "build";
  const std::string prefix = shared ? "~/roman-shared" : "~/.local";
  const std::string install = "cmake --install " + buildName + " --prefix " + prefix;
  ASSERT_TRUE(readmeRuns(install)) << "the README has no line '" << install << "'";
  // The static build's in a block of its own, the shared one's in the text.
  const std::string uninstall = "xargs -d '\\n' rm -f -- < " + buildName + "/install_manifest.txt";
  ASSERT_TRUE(shared ? readmeSays("`" + uninstall + "`") : readmeRuns(uninstall))
      << "the README has no '" << uninstall << "'";

  std::string script =
      "work='" + tempPath("readme-install") + "'\n" +
      "rm -rf \"$work\" && mkdir -p \"$work/home\" || exit 1\n" + "trap 'rm -rf \"$work\"' EXIT\n" +
      "cd \"$work\" && export HOME=\"$work/home\" || exit 1\n" + "ln -s '" + ROMAN_BUILD_DIR +
      "' " + buildName + " || exit 1\n" + "unset PKG_CONFIG_PATH LD_LIBRARY_PATH\n";
  std::vector<std::string> sources;
  script += copyNamedBlocks(sources);
  EXPECT_EQ(sources, (std::vector<std::string>{"main.c", "CMakeLists.txt", "main.cpp"}));
  script += install + " >/dev/null || exit 1\n";

  std::vector<Example> examples = consoleExamples([&](const Block &block) {
    if (block.section != "## The C library") return block.section == "## roman.hpp";
    return (block.subsection == "### The shared library") == (kind == "shared");
  });
  ASSERT_GE(examples.size(), 3u);
  std::string expected;
  for (const Example &example : examples) {
    script += exampleScript(example, true);
    expected += example.expected;
  }
  script += uninstall + " || exit 1\nfind " + prefix + " ! -type d\n";
  const std::string spaced = "\"$HOME/My Programs\"";
  script += "cmake --install " + buildName + " --prefix " + spaced + " >/dev/null || exit 1\n" +
            uninstall + " || echo 'the uninstall fails for a prefix with a space'\nfind " + spaced +
            " ! -type d\n";
  EXPECT_EQ(runScript(script), expected);
}

}  // namespace
