// Every operation that replaces the history file, run while its file system
// calls fail in turn: the nth alone, or it and every later one. After each
// run the good copies on disk hold everything they held before, the exit
// code and the message say which state was reached, and the next start
// settles what was left into the state that was reached.

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/scoped_env.h"
#include "cli/Import.h"
#include "history/DrawsCsv.h"
#include "history/HistoryBackup.h"
#include "history/HistoryFile.h"
#include "history/fault_plan.h"
#include "history/fixture_history.h"
#include "history/history_copies.h"
#include "result_text.h"
#include "temp_folder.h"

namespace mirrabel {
namespace {

namespace fs = std::filesystem;
using fixtures::blockText;
using fixtures::Copies;
using fixtures::copiesOf;
using fixtures::errorText;
using fixtures::FaultPlan;

constexpr int kMostCalls = 200;

enum class Change { Import, Append, Restore, RestoreBuiltIn };

// What the history file holds before the change.
enum class Before { Draws, BuiltIn, NoFile };

struct Case {
  const char* name;
  Change change;
  int backups;          // how many backups the history file has before the change
  bool noSwap = false;  // the file system cannot swap two names
  Before before = Before::Draws;
  int imported = 420;  // the draws an import brings
};

// A run's exit code as main gives it, and what it said on standard error.
struct Ran {
  int exitCode = 0;
  std::string err;
};

class HistoryChangeFaults : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    // The history, then backups of other sizes, so that no two are alike.
    ASSERT_EQ(errorText(saveHistoryFile(history_, GetParam().before == Before::BuiltIn
                                                      ? shippedDrawHistory()
                                                      : fixtures::historyOfCount(300))),
              "");
    const std::vector<fs::path> backups = historyBackupsOf(history_);
    for (int i = 0; i < GetParam().backups; ++i) {
      ASSERT_EQ(errorText(saveHistoryFile(backups[static_cast<std::size_t>(i)],
                                          fixtures::historyOfCount(250 + i))),
                "");
    }
    if (GetParam().before == Before::NoFile) fs::remove(history_);
    std::ofstream(csv_, std::ios::binary) << drawsCsv(
        fixtures::historyOfCount(GetParam().change == Change::Append ? 305 : GetParam().imported));
  }

  Ran run() {
    Options options;
    options.dataFile = history_.string();
    options.actionPath = csv_.string();
    switch (GetParam().change) {
      case Change::Import:
        options.action = Options::Action::ImportCsv;
        break;
      case Change::Append:
        options.action = Options::Action::ImportCsv;
        options.append = true;
        break;
      case Change::Restore:
        options.action = Options::Action::RestoreBackup;
        break;
      case Change::RestoreBuiltIn:
        options.action = Options::Action::RestoreBuiltIn;
        break;
    }
    ::testing::internal::CaptureStderr();
    const Result<RunOutcome> outcome = runHistoryChange(options);
    Ran ran;
    ran.err = ::testing::internal::GetCapturedStderr();
    ran.exitCode = !outcome ? kExitBadUsage : *outcome == RunOutcome::Done ? 0 : kExitPartlyFailed;
    if (!outcome) ran.err += outcome.error().message();
    return ran;
  }

  // The copies once the change has gone through, the backups moved on; a
  // change to what the file holds already changes nothing.
  Copies changed(const Copies& before) const {
    Copies after;
    const std::string name = history_.filename().string();
    const std::string newest = name + ".backup";
    const bool noOp =
        (GetParam().change == Change::Import && GetParam().imported == 300) ||
        (GetParam().change == Change::RestoreBuiltIn && GetParam().before == Before::BuiltIn);
    if (noOp) return before;
    switch (GetParam().change) {
      case Change::Restore:
        after = before;
        after[name] = before.at(newest);
        after[newest] = before.at(name);
        return after;
      case Change::Import:
        after[name] = blockText(fixtures::historyOfCount(GetParam().imported));
        break;
      case Change::Append:
        after[name] = blockText(fixtures::historyOfCount(305));
        break;
      case Change::RestoreBuiltIn:
        after[name] = blockText(shippedDrawHistory());
        break;
    }
    const std::vector<fs::path> backups = historyBackupsOf(history_);
    // Without a file the built-in draws stood for it.
    after[newest] = before.count(name) != 0 ? before.at(name) : blockText(shippedDrawHistory());
    for (std::size_t i = 1; i < backups.size(); ++i) {
      const auto older = before.find(backups[i - 1].filename().string());
      if (older != before.end()) after[backups[i].filename().string()] = older->second;
    }
    return after;
  }

  fixtures::TempFolder folder_;
  testing::ScopedEnv runtime_{"XDG_RUNTIME_DIR", folder_.path().string()};
  fs::path history_ = folder_.path() / "data" / "draw_history.bin";
  fs::path csv_ = folder_.path() / "draws.csv";
};

TEST_P(HistoryChangeFaults, NoFailingCallLosesACopyOrSaysWhatDidNotHappen) {
  const Copies before = copiesOf(history_);
  const Copies after = changed(before);
  // Five backups: the oldest gives way, but only to a new history in place.
  const std::string oldest =
      GetParam().backups == kKeptBackups && GetParam().change != Change::Restore
          ? historyBackupsOf(history_).back().filename().string()
          : std::string();
  for (const bool andLater : {false, true}) {
    int call = 1;
    for (; call < kMostCalls; ++call) {
      SCOPED_TRACE("call " + std::to_string(call) + (andLater ? " on" : " alone") + " fails");
      // Each run starts from the same files.
      for (const fs::path& name : fixtures::copyNamesOf(history_)) fs::remove(name);
      for (const auto& [name, bytes] : before) {
        std::ofstream(history_.parent_path() / name, std::ios::binary) << bytes;
      }
      std::optional<FaultPlan> plan(std::in_place, call, andLater);
      sys::FaultHook planned;
      if (GetParam().noSwap) {
        planned = sys::setFaultHook({});
        sys::setFaultHook([&planned](sys::Call kind) {
          return kind == sys::Call::Exchange ? EINVAL : planned(kind);
        });
      }
      const Ran ran = run();
      if (GetParam().noSwap) sys::setFaultHook(planned);
      const bool failedAny = plan->failedAny();
      plan.reset();

      const Copies now = copiesOf(history_);
      const std::string name = history_.filename().string();
      const auto held = [&](const Copies& copies) {
        return copies.count(name) != 0 ? copies.at(name) : std::string();
      };
      fixtures::expectNoCopyLost(before, now, held(now) == held(after) ? oldest : "");
      const bool unchanged = ran.err.find("nothing was") != std::string::npos ||
                             ran.err.find("there is no backup") != std::string::npos;
      if (ran.exitCode == 0) {
        // A --data file that was not there is said to be new.
        EXPECT_EQ(ran.err, GetParam().before == Before::NoFile
                               ? "mirrabel: '" + history_.string() +
                                     "' did not exist yet; the import made it\n"
                               : "");
        EXPECT_EQ(now, after);
      } else {
        // A history file that cannot be read is bad input, as for an export;
        // a write that fails is a failure of the run.
        const bool unreadable = ran.err.starts_with("cannot read '" + history_.string() + "'");
        EXPECT_EQ(ran.exitCode, unreadable ? kExitBadUsage : kExitPartlyFailed) << ran.err;
        EXPECT_NE(ran.err, "");
        // A failure says nothing was changed only when nothing was.
        EXPECT_EQ(held(now), unchanged ? held(before) : held(after)) << ran.err;
        if (unchanged) {
          EXPECT_EQ(now, before) << ran.err;
        }
      }
      // The next start finishes what the change left half-way.
      ASSERT_EQ(errorText(clearInterruptedWrites(history_)), "");
      EXPECT_EQ(copiesOf(history_), unchanged ? before : after) << ran.err;
      if (!failedAny) {
        EXPECT_EQ(ran.exitCode, 0) << ran.err;
        break;
      }
    }
    EXPECT_LT(call, kMostCalls);
  }
}

INSTANTIATE_TEST_SUITE_P(
    , HistoryChangeFaults,
    ::testing::Values(Case{"ImportOverTwoBackups", Change::Import, 2},
                      Case{"ImportOverFiveBackups", Change::Import, kKeptBackups},
                      Case{"AppendOverNoBackup", Change::Append, 0},
                      Case{"AppendOverFiveBackups", Change::Append, kKeptBackups},
                      Case{"RestoreWithOneBackup", Change::Restore, 1},
                      Case{"RestoreWithFiveBackups", Change::Restore, kKeptBackups},
                      Case{"RestoreByCopiesWithFiveBackups", Change::Restore, kKeptBackups, true},
                      Case{"RestoreBuiltInOverFiveBackups", Change::RestoreBuiltIn, kKeptBackups},
                      Case{"ImportWithoutAFileOverFiveBackups", Change::Import, kKeptBackups, false,
                           Before::NoFile},
                      Case{"ImportOfTheStoredDrawsOverFiveBackups", Change::Import, kKeptBackups,
                           false, Before::Draws, 300},
                      Case{"RestoreBuiltInOverTheBuiltInDraws", Change::RestoreBuiltIn,
                           kKeptBackups, false, Before::BuiltIn}),
    [](const ::testing::TestParamInfo<Case>& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace mirrabel
