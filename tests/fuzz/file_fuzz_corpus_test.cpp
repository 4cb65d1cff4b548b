// Every input of the file fuzzers' corpora (fuzz/corpus/), seeds and kept
// failures alike, goes through the fuzzers' own checks; a few named seeds
// must also meet the outcome they were made for, so that a loader, parser or
// importer that refuses everything cannot pass for a sound one.

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "file_contents.h"
#include "fuzz/HistoryFileCheck.h"
#include "fuzz/ImportFileCheck.h"
#include "fuzz/MessageText.h"
#include "fuzz/ScriptParserCheck.h"

namespace mirrabel::fuzz {
namespace {

namespace fs = std::filesystem;

// MIRRABEL_SOURCE_DIR is set by the build, so the inputs are read from the source tree rather than
// from a copy.
fs::path corpus(const char* target) {
  return fs::path(MIRRABEL_SOURCE_DIR) / "fuzz" / "corpus" / target;
}

// A file put in the folder joins the run with no change here. The order of directory_iterator is
// unspecified, so no test may lean on it. A folder that does not exist makes the iterator throw,
// and gtest reports that as a failure; an empty folder just gives an empty list.
std::vector<fs::path> filesOf(const char* target) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(corpus(target))) files.push_back(entry.path());
  return files;
}

// History inputs are read as bytes, while the script and import inputs below are read with
// fileText.
Result<HistoryOutcome> checkHistoryFile(const fs::path& path) {
  return checkHistoryBytes(fixtures::fileBytes(path));
}

TEST(FileFuzzCorpus, EveryHistoryInputPassesTheChecks) {
  const std::vector<fs::path> files = filesOf("history");
  // With no files the loop below would run no check at all and the test would still pass.
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    const Result<HistoryOutcome> checked = checkHistoryFile(file);
    // gtest evaluates the streamed text only when the expectation fails, so error() is asked for
    // only when there is one. EXPECT rather than ASSERT lets the loop go on and name every failing
    // input.
    EXPECT_TRUE(checked) << file.filename() << ": " << checked.error().message();
  }
}

// Two answers are kept apart here. The Result says whether the checks held, and the HistoryOutcome
// inside it says what became of the input. KeptAside is therefore a passed check with an outcome
// of its own, not an error.
TEST(FileFuzzCorpus, HistorySeedsAreLoadedOrKeptAside) {
  const struct {
    const char* file;
    HistoryOutcome outcome;
  } cases[] = {
      {"shipped-block", HistoryOutcome::Loaded},
      {"smallest-block", HistoryOutcome::Loaded},
      {"kept-byte-changed", HistoryOutcome::Loaded},
      {"first-0-bytes", HistoryOutcome::KeptAside},
      {"first-7337-bytes", HistoryOutcome::KeptAside},
      {"ring-head-0", HistoryOutcome::KeptAside},
      {"first-ring-slot-differs", HistoryOutcome::KeptAside},
      {"one-byte-more", HistoryOutcome::KeptAside},
  };
  for (const auto& c : cases) {
    const Result<HistoryOutcome> checked = checkHistoryFile(corpus("history") / c.file);
    // This must be an ASSERT: the next line dereferences the Result, which holds an outcome only
    // when the checks passed.
    ASSERT_TRUE(checked) << c.file << ": " << checked.error().message();
    EXPECT_EQ(*checked, c.outcome) << c.file;
  }
}

TEST(FileFuzzCorpus, EveryScriptInputPassesTheChecks) {
  const std::vector<fs::path> files = filesOf("script");
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    const Result<std::optional<std::size_t>> checked = checkScriptText(fixtures::fileText(file));
    EXPECT_TRUE(checked) << file.filename() << ": " << checked.error().message();
  }
}

// A count means the script was accepted with that many actions, and nullopt means it was refused.
// Zero is not nullopt: "byte-order-mark-alone" is accepted with 0 actions, while "nul-byte" is
// refused.
TEST(FileFuzzCorpus, ScriptSeedsAreAcceptedWithTheirActionsOrRefused) {
  const struct {
    const char* file;
    std::optional<std::size_t> actions;
  } cases[] = {
      {"every-action", 8},
      {"every-key", 10},
      {"byte-order-mark-and-crlf", 3},
      {"blanks-and-comments", 2},
      {"longest-line", 1},
      {"byte-order-mark-alone", 0},
      {"long-line", std::nullopt},
      {"nul-byte", std::nullopt},
      {"negative-id", std::nullopt},
      {"number-too-large", std::nullopt},
  };
  for (const auto& c : cases) {
    const Result<std::optional<std::size_t>> checked =
        checkScriptText(fixtures::fileText(corpus("script") / c.file));
    ASSERT_TRUE(checked) << c.file << ": " << checked.error().message();
    // Comparing the optionals whole checks both acceptance and count, so a refused script cannot
    // match an expected 0.
    EXPECT_EQ(*checked, c.actions) << c.file;
  }
}

TEST(FileFuzzCorpus, EveryImportInputPassesTheChecks) {
  const std::vector<fs::path> files = filesOf("import");
  ASSERT_FALSE(files.empty());
  for (const fs::path& file : files) {
    const Result<ImportOutcome> checked = checkImportText(fixtures::fileText(file));
    EXPECT_TRUE(checked) << file.filename() << ": " << checked.error().message();
  }
}

// Refused is an expected outcome, as KeptAside is for a history: the checks must still hold for a
// refused file. A new seed needs a row here only when its outcome matters, since the test above
// already runs it.
TEST(FileFuzzCorpus, ImportSeedsAreAcceptedOrRefused) {
  const struct {
    const char* file;
    ImportOutcome outcome;
  } cases[] = {
      {"own-layout-append", ImportOutcome::Accepted},
      {"semicolons-quoted-newest-first", ImportOutcome::Accepted},
      {"tabs-no-header", ImportOutcome::Accepted},
      {"month-names-bonus-jackpot", ImportOutcome::Accepted},
      {"numbers-in-one-field", ImportOutcome::Accepted},
      {"month-first-slashes", ImportOutcome::Accepted},
      {"blank-rows-trailing-columns", ImportOutcome::Accepted},
      {"date-after-numbers", ImportOutcome::Accepted},
      {"bonus-without-header", ImportOutcome::Refused},
      {"slash-order-either-way", ImportOutcome::Refused},
      {"number-outside-its-range", ImportOutcome::Refused},
      {"wrong-dates", ImportOutcome::Refused},
      {"gap-and-unclosed-quote", ImportOutcome::Refused},
  };
  for (const auto& c : cases) {
    const Result<ImportOutcome> checked =
        checkImportText(fixtures::fileText(corpus("import") / c.file));
    ASSERT_TRUE(checked) << c.file << ": " << checked.error().message();
    EXPECT_EQ(*checked, c.outcome) << c.file;
  }
}

// An empty answer means no fault. Otherwise the first offending byte is named with its offset
// counted from 0: in "two\nlines" the line feed follows three letters, so it is at 3. The bytes
// 0xc3 0xa9 of an accented letter pass, while 0x7f is refused like the control bytes below 0x20
// tried here.
TEST(FileFuzzCorpus, AMessageIsOneReadableLine) {
  EXPECT_EQ(messageFault("the block has 6 bytes"), "");
  EXPECT_EQ(messageFault("caf\xc3\xa9"), "");
  EXPECT_EQ(messageFault(""), "the message is empty");
  EXPECT_EQ(messageFault("two\nlines"), "the message holds byte 0x0a at 3");
  EXPECT_EQ(messageFault("raw \x1b[31m"), "the message holds byte 0x1b at 4");
  EXPECT_EQ(messageFault("del\x7f"), "the message holds byte 0x7f at 3");
}

}  // namespace
}  // namespace mirrabel::fuzz
