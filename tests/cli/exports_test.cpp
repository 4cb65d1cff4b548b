/*
 * Exports the built-in draw history as one CSV file and as a folder of analyses, then checks on
 * disk what a success, a refusal and a failure leave behind. The fixture writes history.bin,
 * points the options at it and turns a run's result into text for the tests to compare. An
 * unusable history comes back as an error message, an analyses folder that cannot be written as an
 * outcome. Two tests use a second process: one to bear a file size limit, one to race the exporter
 * for the output's name.
 */
#include "cli/Exports.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>

#include "file_contents.h"
#include "history/DrawHistory.h"
#include "result_text.h"
#include "temp_folder.h"

namespace mirrabel {
namespace {

namespace fs = std::filesystem;
using fixtures::fileText;
using fixtures::namesIn;

// Compared with whole folder listings, so an analysis that is missing, renamed or added fails the
// tests until this set matches.
const std::set<std::string> kAnalyses{"frequency.csv",  "conjunction.csv", "overdue.csv",
                                      "regression.csv", "skips.csv",       "cumulative.csv",
                                      "trend.csv"};

// A temporary folder holding history.bin with the built-in draws.
class ExportsTest : public ::testing::Test {
 protected:
  ExportsTest() {
    const std::vector<std::uint8_t> bytes = serializeDrawHistory(shippedDrawHistory());
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before a test body reads it.
    std::ofstream(history(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

  fs::path path(const std::string& name) const { return temp_.path() / name; }
  fs::path history() const { return path("history.bin"); }

  Options exportTo(Options::Action action, const fs::path& target) const {
    Options options;
    options.action = action;
    options.actionPath = target.string();
    options.dataFile = history().string();
    return options;
  }

  // Empty text means done. An error gives its message, and an outcome other than Done gives
  // "failed", because its explanation is not in the result.
  std::string exportCsv(const fs::path& target) {
    const Result<RunOutcome> done = runExportCsv(exportTo(Options::Action::ExportCsv, target));
    if (!done) return done.error().message();
    return *done == RunOutcome::Done ? "" : "failed";
  }
  std::string exportAnalyses(const fs::path& target) {
    const Result<RunOutcome> done =
        runExportAnalyses(exportTo(Options::Action::ExportAnalyses, target));
    if (!done) return done.error().message();
    return *done == RunOutcome::Done ? "" : "failed";
  }

  fixtures::TempFolder temp_;
};

TEST_F(ExportsTest, WriteTheDrawsAndEveryAnalysis) {
  const fs::path csv = path("draws.csv");
  ASSERT_EQ(exportCsv(csv), "");
  const std::string draws = fileText(csv);
  // Searching backwards from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(draws.rfind(
                "draw,weekday,date,n1,n2,n3,n4,n5,n6\n1,Saturday,1986-10-18,4,9,33,36,39,47\n", 0),
            0u);
  EXPECT_TRUE(draws.ends_with("1014,Saturday,1996-12-21,11,14,15,28,29,47\n"));

  // Into a new folder, and into one that holds other files, which stay.
  ASSERT_EQ(exportAnalyses(path("made")), "");
  EXPECT_EQ(namesIn(path("made")), kAnalyses);
  for (const std::string& name : kAnalyses) EXPECT_FALSE(fileText(path("made") / name).empty());
  fs::create_directory(path("kept"));
  { std::ofstream(path("kept") / "notes.txt") << "mine"; }
  { std::ofstream(path("kept") / "trend.csv") << "old"; }
  // Joining an empty name leaves a trailing slash, so this also covers a target written as
  // "kept/".
  ASSERT_EQ(exportAnalyses(path("kept") / ""), "");
  std::set<std::string> expected = kAnalyses;
  expected.insert("notes.txt");
  EXPECT_EQ(namesIn(path("kept")), expected);
  EXPECT_EQ(fileText(path("kept") / "notes.txt"), "mine");
  EXPECT_NE(fileText(path("kept") / "trend.csv"), "old");
  // No staging folder is left beside them.
  EXPECT_EQ(namesIn(temp_.path()),
            (std::set<std::string>{"history.bin", "draws.csv", "made", "kept"}));
}

TEST_F(ExportsTest, AHistoryFileThatCannotBeUsedExportsNothingAndStaysWhereItIs) {
  fs::create_directory(path("folder.bin"));
  { std::ofstream(path("broken.bin")) << "not a draw history"; }
  struct Case {
    std::string dataFile;
    std::string message;
  };
  // The three fail for different reasons: no such name, a folder, and a device that would open and
  // read as empty if its type were not checked.
  const Case cases[] = {
      {path("absent.bin").string(), "cannot read the history file '" + path("absent.bin").string() +
                                        "': No such file or directory"},
      {path("folder.bin").string(),
       "cannot read the history file '" + path("folder.bin").string() + "': Is a directory"},
      {"/dev/null", "cannot read the history file '/dev/null': it is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dataFile);
    Options options = exportTo(Options::Action::ExportCsv, path("out.csv"));
    options.dataFile = c.dataFile;
    EXPECT_EQ(fixtures::errorText(runExportCsv(options)), c.message);
    options.action = Options::Action::ExportAnalyses;
    options.actionPath = path("out").string();
    EXPECT_EQ(fixtures::errorText(runExportAnalyses(options)), c.message);
  }
  Options broken = exportTo(Options::Action::ExportCsv, path("out.csv"));
  broken.dataFile = path("broken.bin").string();
  const std::string message = fixtures::errorText(runExportCsv(broken));
  // Only the start and end of the message are fixed; the reason between the parentheses may change
  // freely.
  EXPECT_EQ(message.rfind("'" + path("broken.bin").string() + "' holds no valid draw history (", 0),
            0u)
      << message;
  EXPECT_TRUE(message.ends_with("); nothing exported")) << message;
  // Nothing written, and the broken file is neither renamed nor changed.
  EXPECT_EQ(namesIn(temp_.path()),
            (std::set<std::string>{"history.bin", "folder.bin", "broken.bin"}));
  EXPECT_EQ(fileText(path("broken.bin")), "not a draw history");
}

TEST_F(ExportsTest, AFolderThatCannotBeWrittenLeavesNothingHalfDone) {
  { std::ofstream(path("plain-file")) << "x"; }
  EXPECT_EQ(exportAnalyses(path("plain-file")), "failed");
  // The parent is absent too, and the last listing shows that it was not created on the way.
  EXPECT_EQ(exportAnalyses(path("missing") / "sub"), "failed");
  EXPECT_EQ(fileText(path("plain-file")), "x");

  // A folder standing where one file should go stops it before any moves in.
  fs::create_directories(path("out") / "overdue.csv");
  EXPECT_EQ(exportAnalyses(path("out")), "failed");
  // A file cannot be renamed over a folder, so had the others moved in first, they would be listed
  // here.
  EXPECT_EQ(namesIn(path("out")), (std::set<std::string>{"overdue.csv"}));
  EXPECT_EQ(namesIn(temp_.path()), (std::set<std::string>{"history.bin", "plain-file", "out"}));
}

// Run in a child: the analyses pass the file size limit part way through.
[[noreturn]] void exportUnderAFileSizeLimit(const Options& options) {
  // By default this signal kills the process; ignored, it lets the write fail with "File too
  // large", which the export can report.
  std::signal(SIGXFSZ, SIG_IGN);
  // The limit holds for each file, not for their sum, so at least one analysis has to be longer
  // than 20000 bytes.
  const rlimit limit{20000, 20000};
  setrlimit(RLIMIT_FSIZE, &limit);
  const Result<RunOutcome> done = runExportAnalyses(options);
  // Both a finished export and an error result exit with 1; only a partly failed outcome passes.
  std::exit(done && *done == RunOutcome::PartlyFailed ? 0 : 1);
}

TEST_F(ExportsTest, AnAnalysesExportThatFailsPartWayLeavesTheFolderAsItWas) {
  fs::create_directory(path("out"));
  { std::ofstream(path("out") / "frequency.csv") << "old"; }
  const Options options = exportTo(Options::Action::ExportAnalyses, path("out"));
  EXPECT_EXIT(exportUnderAFileSizeLimit(options), ::testing::ExitedWithCode(0),
              "cannot write the analyses into '.*out': cannot write '.*': File too large; "
              "nothing was written");
  EXPECT_EQ(namesIn(path("out")), (std::set<std::string>{"frequency.csv"}));
  EXPECT_EQ(fileText(path("out") / "frequency.csv"), "old");
  EXPECT_EQ(namesIn(temp_.path()), (std::set<std::string>{"history.bin", "out"}));
}

}  // namespace
}  // namespace mirrabel

namespace mirrabel {
namespace {

// Another process turns the output's name into a link to the history file
// and back, as fast as it can, while the exports run: the check of the name
// and the write must see one and the same place, so that no export ever
// lands on the history, whichever of the two a run met.
TEST_F(ExportsTest, ALinkSwappedInAndOutOfTheOutputNameNeverPutsAnExportOnTheHistory) {
  const std::string historyBytes = fileText(history());
  const fs::path out = path("out.csv");
  const pid_t swapper = ::fork();
  // A failed fork must stop the test here, since kill with -1 would signal every process the user
  // may signal.
  ASSERT_GE(swapper, 0);
  if (swapper == 0) {
    const fs::path link = path("swap-link");
    const fs::path plain = path("swap-plain");
    for (;;) {
      // A rename moves the link itself and replaces the output name in one step, so once made, the
      // name is never absent.
      if (::symlink(history().c_str(), link.c_str()) == 0) ::rename(link.c_str(), out.c_str());
      // The plain file has a name of its own that is never a link, so truncating it cannot touch
      // the history.
      if (int fd = ::open(plain.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644); fd >= 0) ::close(fd);
      ::rename(plain.c_str(), out.c_str());
    }
  }
  int written = 0;
  int refused = 0;
  for (int run = 0; run < 2000; ++run) {
    const std::string said = exportCsv(out);
    // Any message counts as a refusal, whatever its wording.
    ++(said.empty() ? written : refused);
    if (fileText(history()) != historyBytes) {
      // This records the failure without returning, so the loop's break still leads to the kill;
      // the swapper would otherwise run for ever.
      ADD_FAILURE() << "export " << run << " changed the history file: " << said;
      break;
    }
  }
  ::kill(swapper, SIGKILL);
  ::waitpid(swapper, nullptr, 0);
  EXPECT_EQ(fileText(history()), historyBytes);
  // The race was run: some exports met the link and some the plain name.
  EXPECT_GT(written, 0);
  EXPECT_GT(refused, 0);
  std::printf("2000 exports: %d written, %d refused\n", written, refused);
}

}  // namespace
}  // namespace mirrabel
