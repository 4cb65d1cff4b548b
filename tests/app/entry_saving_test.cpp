#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "analysis/EntryDraft.h"
#include "core/CommandIds.h"
#include "history/TwoYearTable.h"
#include "shell_fixture.h"

namespace mirrabel::testing {
namespace {

TEST_F(ShellTest, ASavedCorrectionIsThereAfterARestart) {
  run("button 1006\nbutton 1020");
  ASSERT_EQ(state().screenMode, ScreenMode::DrawEntry);
  ASSERT_EQ(state().entryRow, 208);

  // Row 208 holds 11 14 15 28 29 47; 47 becomes 1, saved as the screen's
  // "Save New Data and Exit" saves its draft.
  state().entryDraft = EntryDraft({1, 11, 14, 15, 28, 29});
  EXPECT_TRUE(system().sendCommandTo(*system().activeScreen(), cmd::kSaveEntry));
  system().processPending();
  EXPECT_EQ(state().screenMode, ScreenMode::EntryDates);
  EXPECT_EQ(dialogCaption(), "(none)");

  // A new start reads the history file as the program's start does.
  const Draw draw1013 = state().store.history().draw(1013);
  restart();
  EXPECT_FALSE(app().historyProblem());
  const DrawStore& store = state().store;
  EXPECT_EQ(store.lastDrawIndex(), 1014);
  EXPECT_EQ(store.history().draw(1014), (Draw{1, 11, 14, 15, 28, 29}));
  const TwoYearTable::Row& row = store.table().row(208);
  EXPECT_EQ((Draw{row[1], row[2], row[3], row[4], row[5], row[6]}), (Draw{1, 11, 14, 15, 28, 29}));
  EXPECT_EQ(store.history().draw(1013), draw1013);
}

TEST_F(ShellTest, ASaveThatFailsIsAFailureOfItsScriptLineAndTheScriptRunsOn) {
  // The history file would need a folder where a plain file stands.
  { std::ofstream(folder_.path() / "plain") << "x"; }
  state().historyFile = folder_.path() / "plain" / "draws.bin";
  const auto after = folder_.path() / "after.json";
  const ScriptOutcome outcome =
      tryRun("button 1006\nbutton 1020\nbutton 1000\nstate " + after.string());
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_EQ(outcome.message.rfind("test.txt:3: Draw Not Saved: ", 0), 0u) << outcome.message;
  EXPECT_EQ(outcome.message.find('\n'), std::string::npos) << outcome.message;
  // The later line ran and shows the dialog over the entry screen, draft kept.
  EXPECT_EQ(dialogCaption(), "Draw Not Saved");
  EXPECT_EQ(state().screenMode, ScreenMode::DrawEntry);
  EXPECT_TRUE(std::filesystem::exists(after));
}

}  // namespace
}  // namespace mirrabel::testing
