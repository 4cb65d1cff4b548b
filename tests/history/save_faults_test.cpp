#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "file_contents.h"
#include "history/HistoryFile.h"
#include "history/fault_plan.h"
#include "history/fixture_history.h"
#include "result_text.h"
#include "temp_folder.h"

namespace mirrabel {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using fixtures::errorText;
using fixtures::FaultPlan;
using fixtures::fileBytes;
using fixtures::namesIn;

// More calls than any save or load makes: a loop that reaches it has a
// plan that never runs out of calls to fail.
constexpr int kMostCalls = 64;

// The old file's draws, and the new ones a save puts over them: of other
// sizes, so that a mix of the two could not pass for either.
DrawHistory oldDraws() {
  return fixtures::historyOfCount(210);
}
DrawHistory newDraws() {
  DrawHistory grown = fixtures::historyOfCount(417);
  fixtures::setDraw(grown, 417, {3, 13, 23, 33, 43, 51});
  return grown;
}

// A file's state after a save under faults, checked against what the save
// said: a success leaves the new block; a failure leaves the old one (or no
// file where there was none), except that a failure to flush the folder
// after the rename says the file was written. Either way the file loads back
// with every invariant, and no temporary file is left.
void expectTruthfulOutcome(const fs::path& path, const Result<void>& saved,
                           const std::optional<Bytes>& before, const Bytes& after) {
  const std::string message = errorText(saved);
  const bool written = saved || message.find(" was written but its folder ") != std::string::npos;
  if (written) {
    EXPECT_EQ(fileBytes(path), after) << message;
  } else if (before) {
    EXPECT_EQ(fileBytes(path), *before) << message;
  } else {
    EXPECT_FALSE(fs::exists(path)) << message;
  }
  if (fs::exists(path)) {
    const Result<std::optional<DrawHistory>> loaded = loadHistoryFile(path);
    ASSERT_TRUE(loaded) << loaded.error().message();
    ASSERT_TRUE(loaded->has_value());
    EXPECT_TRUE(checkInvariants(**loaded));
  }
  const std::set<std::string> left =
      fs::exists(path) ? std::set<std::string>{path.filename().string()} : std::set<std::string>{};
  EXPECT_EQ(namesIn(path.parent_path()), left);
}

TEST(SaveFaults, EveryFailingCallOfASaveLeavesTheOldBlockOrTheNewAndSaysWhich) {
  const Bytes before = serializeDrawHistory(oldDraws());
  const Bytes after = serializeDrawHistory(newDraws());
  for (const bool firstSave : {false, true}) {
    for (const bool andLater : {false, true}) {
      int run = 1;
      for (; run < kMostCalls; ++run) {
        SCOPED_TRACE(std::string(firstSave ? "no file yet, " : "over the old file, ") + "call " +
                     std::to_string(run) + (andLater ? " on" : " alone") + " fails");
        fixtures::TempFolder folder;
        const fs::path path = folder.path() / "draw_history.bin";
        if (!firstSave) {
          ASSERT_EQ(errorText(saveHistoryFile(path, oldDraws())), "");
        }
        std::optional<FaultPlan> plan(std::in_place, run, andLater);
        const Result<void> saved = saveHistoryFile(path, newDraws());
        const bool failedAny = plan->failedAny();
        const bool failedASync = plan->failedASync();
        EXPECT_FALSE(plan->syncedAfterAFailedSync()) << "a failed flush was tried again";
        plan.reset();

        if (failedASync) {
          EXPECT_FALSE(saved) << "a failed flush was reported as a save";
        }
        expectTruthfulOutcome(path, saved, firstSave ? std::nullopt : std::optional(before), after);
        // Past the last call nothing fails, and the save is whole.
        if (!failedAny) {
          EXPECT_EQ(errorText(saved), "");
          break;
        }
      }
      EXPECT_LT(run, kMostCalls);
    }
  }
}

TEST(SaveFaults, TheLoopsReachEveryKindOfCallASaveMakes) {
  fixtures::TempFolder folder;
  const fs::path path = folder.path() / "draw_history.bin";
  ASSERT_EQ(errorText(saveHistoryFile(path, oldDraws())), "");
  FaultPlan plan;
  ASSERT_EQ(errorText(saveHistoryFile(path, newDraws())), "");
  using sys::Call;
  EXPECT_EQ(plan.kinds(),
            (std::set<Call>{Call::Open, Call::Read, Call::Write, Call::ChangeMode, Call::SyncFile,
                            Call::Rename, Call::SyncFolder, Call::Close}));
}

TEST(SaveFaults, EveryFailingCallOfKeepingABrokenFileAsideLosesNoByte) {
  Bytes broken = serializeDrawHistory(oldDraws());
  broken[0] = 0;
  for (const bool andLater : {false, true}) {
    int run = 1;
    for (; run < kMostCalls; ++run) {
      SCOPED_TRACE("call " + std::to_string(run) + (andLater ? " on" : " alone") + " fails");
      fixtures::TempFolder folder;
      const fs::path path = folder.path() / "draw_history.bin";
      std::ofstream(path, std::ios::binary)
          .write(reinterpret_cast<const char*>(broken.data()),
                 static_cast<std::streamsize>(broken.size()));
      std::optional<FaultPlan> plan(std::in_place, run, andLater);
      const Result<std::optional<DrawHistory>> loaded = loadHistoryFile(path);
      const bool failedAny = plan->failedAny();
      plan.reset();

      EXPECT_FALSE(loaded);
      // The broken bytes are where they were, or under the one name they went to.
      const std::set<std::string> names = namesIn(folder.path());
      ASSERT_EQ(names.size(), 1u);
      EXPECT_EQ(fileBytes(folder.path() / *names.begin()), broken);
      if (!failedAny) {
        EXPECT_NE(*names.begin(), "draw_history.bin");
        break;
      }
    }
    EXPECT_LT(run, kMostCalls);
  }
}

TEST(SaveFaults, AReadThatEndsEarlyLeavesAValidFileInPlace) {
  fixtures::TempFolder folder;
  const fs::path path = folder.path() / "draw_history.bin";
  ASSERT_EQ(errorText(saveHistoryFile(path, oldDraws())), "");
  const Bytes before = fileBytes(path);
  // The file's size says 2514 bytes; the read finds none of them.
  const auto endsAtOnce = [](sys::Call call) {
    return call == sys::Call::Read ? sys::kEndOfFile : 0;
  };
  const sys::FaultHook previous = sys::setFaultHook(endsAtOnce);
  const Result<std::optional<DrawHistory>> loaded = loadHistoryFile(path);
  const StartingDraws starting = startingDraws(path);
  const Result<void> saved = saveHistoryFile(path, newDraws());
  sys::setFaultHook(previous);

  EXPECT_EQ(errorText(loaded),
            "cannot read '" + path.string() + "': the file ended after 0 of its 2514 bytes");
  ASSERT_TRUE(starting.problem);
  // Nothing may replace a file the run could not read.
  EXPECT_TRUE(starting.problem->message().ends_with(
      "; the built-in draws are shown, and no draw can be saved until the file can be read"));
  EXPECT_FALSE(starting.known);
  EXPECT_EQ(errorText(saved),
            "cannot read '" + path.string() +
                "': the file ended after 0 of its 2514 bytes; it was not replaced");
  EXPECT_EQ(namesIn(folder.path()), (std::set<std::string>{"draw_history.bin"}));
  EXPECT_EQ(fileBytes(path), before);
}

}  // namespace
}  // namespace mirrabel
