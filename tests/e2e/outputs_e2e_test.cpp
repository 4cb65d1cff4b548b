// Where the program's outputs may go: never onto the history file or its
// companions, in place into pipes and other files that are not regular,
// and from many exports at once into one new folder.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "process.h"

namespace mirrabel::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class Outputs : public ::testing::Test {
 protected:
  Outputs() {
    fs::create_directories(folder_.path() / "run");
    fs::copy_file(MIRRABEL_SOURCE_DIR "/history/draw_history.bin", dataFile());
    env_ = {{"HOME", folder_.path().string()},
            {"XDG_RUNTIME_DIR", (folder_.path() / "run").string()},
            {"DISPLAY", std::nullopt},
            {"WAYLAND_DISPLAY", std::nullopt}};
  }

  fs::path dataFile() const { return folder_.path() / "draws.bin"; }
  std::string path(const std::string& name) const { return (folder_.path() / name).string(); }

  Finished run(std::vector<std::string> args) {
    args.insert(args.begin(), {MIRRABEL_BINARY, "--data", dataFile().string()});
    return runToEnd(args, env_, folder_.path());
  }
  // `command` run by sh in the test's folder, with the program as $0 and
  // the history file as $1.
  Finished shell(const std::string& command) {
    return runToEnd({"sh", "-c", "cd \"$2\" && " + command, MIRRABEL_BINARY, dataFile().string(),
                     folder_.path().string()},
                    env_, folder_.path());
  }

  TempFolder folder_;
  EnvChanges env_;
};

TEST_F(Outputs, AnOutputOnTheHistoryFileItsLockOrABackupIsRefused) {
  const std::string shipped = fileText(dataFile());
  fs::create_directories(folder_.path() / "sub");
  fs::create_symlink(dataFile(), folder_.path() / "link.bin");
  fs::create_hard_link(dataFile(), folder_.path() / "second-name.bin");
  struct Case {
    std::string output;
    std::string is;
  };
  const Case cases[] = {
      {dataFile().string(), "the history file"},
      {path("sub/../draws.bin"), "the history file"},
      {path("link.bin"), "the history file"},
      {path("second-name.bin"), "the history file"},
      {path("draws.bin.lock"), "the lock of the history file"},
      {path("draws.bin.backup"), "a backup of the history file"},
      {path("draws.bin.backup.4"), "a backup of the history file"},
      {path("draws.bin.backup.new"), "a backup of the history file"},
      {path("draws.bin.tickets.csv"), "the ticket book of the history file"},
      {path("draws.bin.tickets.csv.backup"), "the ticket book's backup of the history file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.output);
    const std::string says = "cannot write '" + c.output + "': it is " + c.is + " '" +
                             dataFile().string() + "', which only the program's saves write";
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--export-csv", c.output},
          std::vector<std::string>{"--backtest", "--csv", c.output},
          std::vector<std::string>{"--tickets-csv", c.output}}) {
      const Finished exported = run(args);
      EXPECT_EQ(exported.exitCode, 2) << args[0];
      EXPECT_EQ(exported.err, "mirrabel: " + says + "\n") << args[0];
    }
    for (const char* action : {"state", "shot", "ops"}) {
      writeFile(path("script.txt"), std::string(action) + " " + c.output + "\n");
      const Finished script = run({"--script", path("script.txt")});
      EXPECT_EQ(script.exitCode, 2) << action;
      EXPECT_EQ(script.err, "mirrabel: " + path("script.txt") + ":1: " + says + "\n") << action;
    }
    EXPECT_EQ(fileText(dataFile()), shipped);
    EXPECT_FALSE(fs::exists(path("draws.bin.backup")));
  }
  // The lock file is still the one a second instance would meet.
  EXPECT_EQ(fs::status(path("draws.bin.lock")).type(), fs::file_type::regular);
}

TEST_F(Outputs, APipeATerminalNameOrAFifoIsWrittenInPlace) {
  const Finished toFile = run({"--export-csv", path("draws.csv")});
  ASSERT_EQ(toFile.exitCode, 0) << toFile.err;
  const std::string csv = fileText(path("draws.csv"));

  // Standard output and a process substitution's /dev/fd name, both pipes.
  const Finished piped = shell(
      "\"$0\" --data \"$1\" --export-csv /dev/stdout | cat > piped.csv && "
      "\"$0\" --data \"$1\" --export-csv /dev/fd/3 3>&1 >/dev/null | cat > fd.csv");
  EXPECT_EQ(piped.exitCode, 0) << piped.err;
  EXPECT_EQ(piped.err, "");
  EXPECT_TRUE(fileText(path("piped.csv")) == csv);
  EXPECT_TRUE(fileText(path("fd.csv")) == csv);

  writeFile(path("shot.txt"), "shot /dev/stdout\n");
  const Finished shot = shell("\"$0\" --data \"$1\" --script shot.txt | cat > shot.png");
  EXPECT_EQ(shot.exitCode, 0) << shot.err;
  EXPECT_EQ(fileText(path("shot.png")).substr(0, 8), "\x89PNG\r\n\x1a\n");

  // A FIFO with a reader (the CSV fits in the pipe's buffer); one without
  // is refused at once rather than waited on.
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  const Finished unread = run({"--export-csv", path("fifo")});
  EXPECT_EQ(unread.exitCode, 1);
  EXPECT_EQ(unread.err, "mirrabel: cannot write '" + path("fifo") + "': nothing reads from it\n");
  const int reader = ::open(path("fifo").c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const Finished fifo = run({"--export-csv", path("fifo")});
  EXPECT_EQ(fifo.exitCode, 0) << fifo.err;
  std::string read(csv.size() + 1, '\0');
  const ssize_t got = ::read(reader, read.data(), read.size());
  ::close(reader);
  EXPECT_TRUE(got >= 0 && read.substr(0, static_cast<std::size_t>(got)) == csv);
  EXPECT_EQ(fs::status(path("fifo")).type(), fs::file_type::fifo);
}

TEST_F(Outputs, ManyExportsIntoOneMissingFolderAllSucceed) {
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    const fs::path target = folder_.path() / ("analyses-" + std::to_string(round));
    std::vector<std::unique_ptr<ChildProcess>> exports;
    for (int i = 0; i < 8; ++i) {
      exports.push_back(std::make_unique<ChildProcess>(
          std::vector<std::string>{MIRRABEL_BINARY, "--data", dataFile().string(),
                                   "--export-analyses", target.string()},
          env_, folder_.path()));
    }
    for (const std::unique_ptr<ChildProcess>& child : exports) {
      EXPECT_EQ(child->wait(20s), 0) << child->err();
    }
    EXPECT_EQ(fixtures::namesIn(target).size(), 7u);
  }
  // No staging folder is left beside them.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder_.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  }
}

}  // namespace
// The analyses export moves its seven files in one by one once all are
// whole; a move that fails part way says how many were moved in and leaves
// no staging folder behind. The failing move is found by a first traced run
// (its position among the renames) and failed in a second through strace.
TEST_F(Outputs, AMoveThatFailsPartWayIntoTheAnalysesFolderSaysHowFarItGot) {
  // A sanitizer build's leak check cannot run under strace's ptrace.
  const std::string kUntraced = "ASAN_OPTIONS=detect_leaks=0 ";
  if (!fs::exists("/usr/bin/strace")) GTEST_SKIP() << "strace is not installed";
  fs::create_directory(path("out"));
  writeFile(path("out/notes.txt"), "mine");
  const std::string renames = "trace=rename,renameat,renameat2";
  const Finished traced = shell(kUntraced + "strace -f -qq -e " + renames +
                                " -o trace.txt \"$0\" --data \"$1\" --export-analyses out");
  ASSERT_EQ(traced.exitCode, 0) << traced.err;
  int position = 0;
  int overdueMove = 0;
  std::istringstream lines(fileText(path("trace.txt")));
  for (std::string line; std::getline(lines, line);) {
    if (line.find("rename") == std::string::npos || line.find("resumed") != std::string::npos) {
      continue;
    }
    ++position;
    // The move from the staging folder into out, relative to the two
    // folders: the same name on both sides, no temporary one.
    if (line.find("\"overdue.csv\", ") != std::string::npos &&
        line.find("tmp-") == std::string::npos) {
      overdueMove = position;
    }
  }
  // frequency.csv and conjunction.csv go first.
  ASSERT_GT(overdueMove, 0) << fileText(path("trace.txt"));
  for (const char* name : {"frequency.csv", "conjunction.csv", "overdue.csv", "regression.csv",
                           "skips.csv", "cumulative.csv", "trend.csv"}) {
    fs::remove(path(std::string("out/") + name));
  }

  const Finished failed =
      shell(kUntraced + "strace -f -qq -o /dev/null -e " + renames +
            " -e inject=" + renames.substr(6) + ":error=EIO:when=" + std::to_string(overdueMove) +
            " \"$0\" --data \"$1\" --export-analyses out");
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_NE(failed.err.find("(2 of 7 files were moved in): Input/output error"), std::string::npos)
      << failed.err;
  EXPECT_EQ(fixtures::namesIn(path("out")),
            (std::set<std::string>{"conjunction.csv", "frequency.csv", "notes.txt"}));
  EXPECT_EQ(fileText(path("out/notes.txt")), "mine");
  for (const std::string& name : fixtures::namesIn(folder_.path())) {
    EXPECT_EQ(name.find(".out.tmp"), std::string::npos) << name;
  }
}

}  // namespace mirrabel::testing
