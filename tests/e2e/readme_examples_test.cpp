#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "history/DrawHistory.h"
#include "history/fixture_history.h"
#include "process.h"

namespace mirrabel::testing {
namespace {

namespace fs = std::filesystem;

// The README's indented example blocks, each as its lines without the indent.
struct Block {
  int line = 0;  // where it starts in the README
  std::vector<std::string> lines;
};

std::vector<Block> readmeBlocks() {
  std::istringstream readme(fileText(fs::path(MIRRABEL_SOURCE_DIR) / "README.md"));
  std::vector<Block> blocks;
  std::string line;
  bool inBlock = false;
  for (int number = 1; std::getline(readme, line); ++number) {
    const bool indented = line.rfind("    ", 0) == 0;
    if (indented && !inBlock) blocks.push_back({number, {}});
    if (indented) blocks.back().lines.push_back(line.substr(4));
    inBlock = indented;
  }
  return blocks;
}

std::string withoutComment(const std::string& line) {
  std::string command = line.substr(0, line.find('#'));
  while (!command.empty() && command.back() == ' ') command.pop_back();
  return command;
}

// The words a shell makes of the command: split at blanks, except inside
// double quotes, which go.
std::vector<std::string> wordsOf(const std::string& command) {
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  bool quoted = false;
  for (char c : command) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (c == ' ' && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

bool isCommand(const std::string& line) {
  return line == "mirrabel" || line.rfind("mirrabel ", 0) == 0;
}

// The command-line table lists options, each with what it does after a run of blanks.
bool isUsageTable(const Block& block) {
  return withoutComment(block.lines.front()).find("  ") != std::string::npos;
}

// Runs the README's examples one block after the other, each in a folder of
// its own, as a new user would type them: every command must succeed. The
// set-up commands (tools/setup.sh) build and install, so they are left to
// CI; a block of data is saved under the name the command block after it
// imports; the script block is saved under the name its first line gives and
// run by the command the README shows for it.
class ReadmeExamples : public ::testing::Test {
 protected:
  Finished run(const fs::path& folder, std::vector<std::string> words) {
    words.front() = MIRRABEL_BINARY;
    std::vector<std::string> args{"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", folder.string()};
    args.insert(args.end(), words.begin(), words.end());
    const EnvChanges env{{"HOME", folder.string()},         {"XDG_DATA_HOME", std::nullopt},
                         {"XDG_CONFIG_HOME", std::nullopt}, {"XDG_RUNTIME_DIR", folder.string()},
                         {"DISPLAY", std::nullopt},         {"WAYLAND_DISPLAY", std::nullopt},
                         {"ASAN_OPTIONS", "detect_leaks=0"}};
    return runToEnd(args, env, folder_.path(), std::chrono::seconds(60));
  }

  // A folder where `mine.bin`, the user's own history file in the examples, holds draws of
  // its own, as many as the shipped ones.
  fs::path freshFolder(const std::string& name) {
    const fs::path folder = folder_.path() / name;
    fs::create_directories(folder);
    const std::vector<std::uint8_t> bytes = serializeDrawHistory(fixtures::historyOfCount(1014));
    std::ofstream(folder / "mine.bin", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    return folder;
  }

  TempFolder folder_;
};

TEST_F(ReadmeExamples, EveryExampleRunsAsWritten) {
  const std::vector<Block> blocks = readmeBlocks();
  const std::string readme = fileText(fs::path(MIRRABEL_SOURCE_DIR) / "README.md");
  std::optional<Block> data;
  std::vector<std::string> ran;
  for (const Block& block : blocks) {
    const std::string where = "README.md:" + std::to_string(block.line);
    const std::string& first = block.lines.front();
    if (first.rfind("bash tools/setup.sh", 0) == 0) continue;
    const fs::path folder = freshFolder("block" + std::to_string(block.line));

    if (first.rfind("# ", 0) == 0 && !isCommand(first)) {
      // A script: its name on the first line, its run in the text after it.
      const std::string name = first.substr(2);
      std::string script;
      for (const std::string& line : block.lines) script += line + "\n";
      writeFile(folder / name, script);
      const std::size_t shown = readme.find("--script " + name + "`");
      ASSERT_NE(shown, std::string::npos) << where << ": no command runs " << name;
      const std::size_t start = readme.rfind("`mirrabel ", shown) + 1;
      const std::string command = readme.substr(start, shown - start) + "--script " + name;
      const Finished done = run(folder, wordsOf(command));
      EXPECT_EQ(done.exitCode, 0) << where << ": " << done.err;
      // Every file its lines write.
      for (const std::string& line : block.lines) {
        for (const char* output : {"shot ", "ops ", "state ", "speech "}) {
          if (line.starts_with(output)) {
            EXPECT_TRUE(fs::exists(folder / line.substr(std::string(output).size())))
                << where << ": " << line;
          }
        }
      }
      ran.push_back(command);
      continue;
    }
    if (!isCommand(first)) {
      data = block;
      continue;
    }
    if (isUsageTable(block)) continue;

    std::string lastWritten;
    for (const std::string& line : block.lines) {
      if (!isCommand(line)) {
        // "#   1015,Wednesday,..." is a line to add to the file just written.
        const std::string text = line.substr(line.find_first_not_of("# "));
        if (!text.empty() && std::isdigit(static_cast<unsigned char>(text.front()))) {
          std::ofstream(folder / lastWritten, std::ios::app) << text << "\n";
        }
        continue;
      }
      const std::vector<std::string> words = wordsOf(withoutComment(line));
      for (std::size_t i = 1; i + 1 < words.size(); ++i) {
        if (words[i] == "--import-csv" && data && !fs::exists(folder / words[i + 1])) {
          std::string text;
          for (const std::string& row : data->lines) text += row + "\n";
          writeFile(folder / words[i + 1], text);
        }
      }
      const Finished done = run(folder, words);
      EXPECT_EQ(done.exitCode, 0) << where << ": " << line << "\n" << done.err;
      if (words.size() > 1 && words[1] == "--export-csv") lastWritten = words.back();
      ran.push_back(withoutComment(line));
    }
  }
  // The examples were found: the round trip, the results page and the script among them.
  for (const char* example : {"mirrabel --import-csv draws.csv", "mirrabel --restore-backup",
                              "mirrabel --import-csv results.csv --append",
                              "mirrabel --import-csv results.csv --append --dry-run",
                              "mirrabel --import-csv bonus.csv --append --columns "
                              "date=1,numbers=2-7",
                              "mirrabel --data mine.bin --time-of-day 08:15:30.25 --script "
                              "regression.txt",
                              "mirrabel --script spoken.txt"}) {
    EXPECT_NE(std::find(ran.begin(), ran.end(), example), ran.end()) << example;
  }
}

// Each line of the README's table of layouts, alone in a file, is read as
// draw 1015 with the numbers it gives.
TEST_F(ReadmeExamples, EachLayoutOfTheTableIsReadAsItsDraw) {
  std::istringstream readme(fileText(fs::path(MIRRABEL_SOURCE_DIR) / "README.md"));
  int layouts = 0;
  bool inTable = false;
  for (std::string line; std::getline(readme, line);) {
    if (line.starts_with("| layout | a line of draw 1015 |")) inTable = true;
    if (!inTable || line.starts_with("| layout") || line.starts_with("|---")) continue;
    if (!line.starts_with("| ")) break;
    const std::size_t open = line.find('`');
    const std::string example = line.substr(open + 1, line.rfind('`') - open - 1);
    SCOPED_TRACE(example);
    const fs::path folder = freshFolder("layout" + std::to_string(++layouts));
    writeFile(folder / "line.csv", example + "\n");
    const Finished imported = run(folder, {"mirrabel", "--import-csv", "line.csv", "--append"});
    EXPECT_EQ(imported.exitCode, 0) << imported.err;
    const Finished exported = run(folder, {"mirrabel", "--export-csv", "-"});
    EXPECT_TRUE(exported.out.ends_with("\n1015,Wednesday,1996-12-25,3,9,17,26,38,44\n"))
        << exported.out.substr(exported.out.size() - 100);
  }
  EXPECT_GT(layouts, 0) << "the table of layouts was found";
}

// The man page's command examples as a reader types them: the lines of its
// EXAMPLES section, one folder for all, and each command it quotes in a
// sentence ("mirrabel \-\-list\-ids"), each in a folder of its own.
TEST_F(ReadmeExamples, EveryManPageExampleRuns) {
  std::string page = fileText(fs::path(MIRRABEL_SOURCE_DIR) / "desktop" / "mirrabel.1");
  for (std::size_t at = page.find("\\-"); at != std::string::npos; at = page.find("\\-", at))
    page.erase(at, 1);
  std::vector<std::string> examples;
  std::vector<std::string> quoted;
  std::istringstream lines(page);
  bool inExamples = false;
  bool inBlock = false;
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(".SH")) inExamples = line == ".SH EXAMPLES";
    if (line == ".nf" || line == ".fi") inBlock = line == ".nf";
    if (inExamples && inBlock && isCommand(line)) examples.push_back(line);
    for (std::size_t at = line.find("\"mirrabel -"); at != std::string::npos;
         at = line.find("\"mirrabel -", at + 1)) {
      quoted.push_back(line.substr(at + 1, line.find('"', at + 1) - at - 1));
    }
  }
  EXPECT_GE(examples.size(), 5u);
  EXPECT_GE(quoted.size(), 2u);

  const fs::path together = freshFolder("man-examples");
  for (const std::string& example : examples) {
    const Finished done = run(together, wordsOf(example));
    EXPECT_EQ(done.exitCode, 0) << example << "\n" << done.err;
  }
  for (const std::string& example : quoted) {
    const fs::path folder = freshFolder("man-quoted" + std::to_string(&example - quoted.data()));
    // The restore's example exports an older backup, which a history that
    // changed four times and more has.
    fs::copy_file(folder / "mine.bin", folder / "draw_history.bin.backup.3");
    const Finished done = run(folder, wordsOf(example));
    EXPECT_EQ(done.exitCode, 0) << example << "\n" << done.err;
  }
}

// The man page's script example and the guide's --version run as they stand.
TEST_F(ReadmeExamples, TheManPagesScriptAndTheGuidesVersionRun) {
  const std::string page = fileText(fs::path(MIRRABEL_SOURCE_DIR) / "desktop" / "mirrabel.1");
  const std::size_t example = page.find("For example:");
  ASSERT_NE(example, std::string::npos);
  const std::size_t start = page.find(".nf\n", example) + 4;
  const std::string script = page.substr(start, page.find(".fi\n", start) - start);
  const fs::path folder = freshFolder("man");
  writeFile(folder / "example.txt", script);
  const Finished scripted = run(folder, {"mirrabel", "--script", "example.txt"});
  EXPECT_EQ(scripted.exitCode, 0) << scripted.err;
  EXPECT_TRUE(fs::exists(folder / "regression.png"));
  EXPECT_TRUE(fs::exists(folder / "state.json"));

  const std::string guide = fileText(fs::path(MIRRABEL_SOURCE_DIR) / "docs" / "guide.md");
  ASSERT_NE(guide.find("`mirrabel --version`"), std::string::npos);
  const Finished version = run(folder, {"mirrabel", "--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "Quorvane 'Mirrabel' Analyzer " MIRRABEL_VERSION "\n");
}

}  // namespace
}  // namespace mirrabel::testing
