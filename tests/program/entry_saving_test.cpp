#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "analysis/EntryDraft.h"
#include "app/driven_program.h"
#include "core/CommandIds.h"
#include "entry_screen_script.h"
#include "file_contents.h"
#include "history/HistoryBackup.h"
#include "history/TwoYearTable.h"
#include "history/fault_plan.h"
#include "history/fixture_history.h"
#include "history/history_copies.h"
#include "screens/drawing_log_queries.h"
#include "small_file_system.h"

namespace mirrabel::testing {
namespace {

using fixtures::fileBytes;
using fixtures::namesIn;
using fixtures::TempFolder;

// The clicks keep the given order, and some tests pass unsorted numbers to show that the draft
// sorts them. A click toggles its cell, so a number listed twice would end up deselected.
std::string clicksOn(std::initializer_list<int> numbers) {
  std::string script;
  for (int n : numbers) script += clickOn(n);
  return script;
}

// Loads the draw from disk and not from the running program's store, so a match proves that the
// save reached the file.
Draw fileDraw(const std::filesystem::path& path, DrawIndex n) {
  return loadHistoryFile(path).value().value().draw(n);
}

// The dialog's texts as one line, wrapped lines joined by a blank.
std::string dialogText(const ui::Dialog& dialog) {
  std::string joined;
  // The added blank keeps the last word of one line apart from the first word of the next, so a
  // reason that was wrapped can still be found as one phrase.
  for (const gfx::TextOp& text : opsOf<gfx::TextOp>(dialog.drawingLog())) joined += text.text + " ";
  std::string single;
  for (char ch : joined) {
    // A blank is kept only after a non-blank character: leading blanks vanish, runs shrink to one,
    // and one blank may stay at the end. The callers search for a phrase, so that last blank does
    // no harm.
    if (ch != ' ' || (!single.empty() && single.back() != ' ')) single += ch;
  }
  return single;
}

// The history file and five backups, no two alike, for the loops below.
fixtures::Copies putHistoryAndBackups(const std::filesystem::path& historyFile,
                                      const DrawHistory& history, int backups) {
  EXPECT_TRUE(saveHistoryFile(historyFile, history));
  const std::vector<std::filesystem::path> names = historyBackupsOf(historyFile);
  for (int i = 0; i < backups; ++i) {
    EXPECT_TRUE(
        saveHistoryFile(names[static_cast<std::size_t>(i)], fixtures::historyOfCount(250 + i)));
  }
  return fixtures::copiesOf(historyFile);
}

TEST(EntrySaving, NextWeeksDrawWith50And51IsOnEveryScreenAfterARestart) {
  DrivenProgram program;
  program.run(std::string(kOpenNextDraw) + clicksOn({51, 22, 50, 3, 17, 9}) + std::string(kSave));

  // Back on the date screen, which shows the new newest draw.
  EXPECT_EQ(program.state().screenMode, ScreenMode::EntryDates);
  EXPECT_EQ(program.caption(), "Enter New or Change Old Data - Select Date");
  EXPECT_EQ(program.dialogCaption(), "(none)");
  EXPECT_EQ(program.state().entryRow, 208);
  EXPECT_EQ(program.state().selectedDateText, "Wednesday December 25, 1996");
  EXPECT_EQ(program.state().store.lastDrawIndex(), 1015);
  EXPECT_EQ(program.state().store.table().row(208), (TwoYearTable::Row{0, 3, 9, 17, 22, 50, 51}));
  EXPECT_EQ(program.state().store.table().row(kNextDrawRow), TwoYearTable::Row{});
  EXPECT_EQ(std::filesystem::file_size(program.historyFile()), 7344u);

  program.restart();
  EXPECT_EQ(program.state().store.lastDrawIndex(), 1015);
  program.run(kOpenNewestDraw);
  EXPECT_EQ(program.state().selectedDateText, "Wednesday December 25, 1996");
  EXPECT_EQ(slotTexts(program.activeLog()),
            (std::vector<std::string>{"  3 ", "  9 ", " 17 ", " 22 ", " 50 ", " 51 "}));
  // Both stored numbers can be taken out again on their own cells.
  program.run(clickOn(50) + clickOn(51));
  EXPECT_EQ(slotTexts(program.activeLog()),
            (std::vector<std::string>{"  0 ", "  0 ", "  3 ", "  9 ", " 17 ", " 22 "}));
  program.run("button 1012\nbutton 1013\n");

  // The other date screens reach the new draw too.
  program.run("button 1004\n");
  EXPECT_EQ(program.state().selectedDraw, 1015);
  EXPECT_EQ(program.state().selectedDateText, "Wednesday December 25, 1996");
  program.run("button 1013\nbutton 1007\nbutton 1026\n");
  EXPECT_EQ(program.state().selectedDraw, 1015);
}

TEST(EntrySaving, CorrectingStoredDrawsThatHold50And51) {
  DrivenProgram program(
      fixtures::historyEndingWith({{2, 7, 19, 33, 44, 50}, {5, 12, 33, 41, 50, 51}}));

  // The newest draw: 51 out, 49 in.
  program.run(kOpenNewestDraw);
  EXPECT_EQ(slotTexts(program.activeLog()),
            (std::vector<std::string>{"  5 ", " 12 ", " 33 ", " 41 ", " 50 ", " 51 "}));
  program.run(clickOn(51) + clickOn(49) + std::string(kSave));
  EXPECT_EQ(program.state().screenMode, ScreenMode::EntryDates);
  EXPECT_EQ(program.state().entryRow, 208);

  // The draw before it: 50 out, 51 in.
  program.run("button 1021\nbutton 1020\n" + clickOn(50) + clickOn(51) + std::string(kSave));
  EXPECT_EQ(program.state().screenMode, ScreenMode::EntryDates);
  EXPECT_EQ(program.state().entryRow, 207);

  EXPECT_EQ(program.state().store.lastDrawIndex(), 208);
  EXPECT_EQ(fileDraw(program.historyFile(), 208), (Draw{5, 12, 33, 41, 49, 50}));
  EXPECT_EQ(fileDraw(program.historyFile(), 207), (Draw{2, 7, 19, 33, 44, 51}));
  program.restart();
  EXPECT_EQ(program.state().store.table().row(207), (TwoYearTable::Row{0, 2, 7, 19, 33, 44, 51}));
  EXPECT_EQ(program.state().store.table().row(208), (TwoYearTable::Row{0, 5, 12, 33, 41, 49, 50}));
}

TEST(EntrySaving, AnAppendAfterSlot208WrapsTheRingWithOneMoreLap) {
  // 416 draws: the newest in slot 208 after one lap.
  DrivenProgram program(fixtures::historyOfCount(416));
  ASSERT_EQ(program.state().store.history().ringHead, 208);
  ASSERT_EQ(program.state().store.history().ringLaps, 1);
  const Draw oldest = program.state().store.history().ringSlot(1);

  program.run(std::string(kOpenNextDraw) + clicksOn({6, 50, 13, 27, 51, 40}) + std::string(kSave));
  ASSERT_EQ(program.state().screenMode, ScreenMode::EntryDates);

  const DrawHistory saved = loadHistoryFile(program.historyFile()).value().value();
  EXPECT_EQ(saved.ringHead, 1);
  EXPECT_EQ(saved.ringLaps, 2);
  EXPECT_EQ(saved.lastDrawIndex(), 417);
  EXPECT_EQ(saved.ringSlot(1), (Draw{6, 13, 27, 40, 50, 51}));
  EXPECT_EQ(saved.draw(417), (Draw{6, 13, 27, 40, 50, 51}));
  EXPECT_EQ(saved.draw(209), oldest);
  EXPECT_TRUE(checkInvariants(saved));
  EXPECT_EQ(serializeDrawHistory(saved), serializeDrawHistory(program.state().store.history()));
  // The table's oldest row is now the draw after the one the new draw replaced in the ring.
  EXPECT_EQ(program.state().store.table().row(1)[1], saved.draw(210)[0]);
  EXPECT_EQ(program.state().store.table().row(208), (TwoYearTable::Row{0, 6, 13, 27, 40, 50, 51}));
}

TEST(EntrySaving, AFailedWriteLeavesTheScreenTheDraftTheStoreAndTheFileAsTheyWere) {
  struct Case {
    const char* name;
    bool readOnly;  // else full: the 7338-byte file leaves one 4 KiB page of 12 KiB
    const char* why;
  };
  const Case cases[] = {
      {"full", false, "No space left on device"},
      {"read-only", true, "Read-only file system"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    fixtures::SmallFileSystem disk(folder.path(), "size=12k");
    if (!disk.problem().empty()) GTEST_SKIP() << disk.problem();
    DrivenProgram program(folder.path() / "draw_history.bin", shippedDrawHistory());
    if (c.readOnly) {
      ASSERT_TRUE(disk.makeReadOnly()) << std::strerror(errno);
    }
    const std::vector<std::uint8_t> before = fileBytes(program.historyFile());
    ASSERT_EQ(before.size(), 7338u);

    for (std::string_view open : {kOpenNewestDraw, kOpenNextDraw}) {
      program.run(std::string(open));
      program.run(open == kOpenNewestDraw ? clickOn(15) + clickOn(50)
                                          : clicksOn({4, 8, 15, 16, 50, 51}));
      const Draw draft =
          open == kOpenNewestDraw ? Draw{11, 14, 28, 29, 47, 50} : Draw{4, 8, 15, 16, 50, 51};
      const std::vector<std::uint8_t> store = serializeDrawHistory(program.state().store.history());
      const ScriptOutcome saved = program.tryRun(kSave);
      EXPECT_EQ(saved.exitCode, 1) << "a failed save is a failure of the script line";
      EXPECT_NE(saved.message.find(c.why), std::string::npos) << saved.message;

      EXPECT_EQ(program.dialogCaption(), "Draw Not Saved");
      const ui::Dialog* dialog = program.system().activeDialog();
      ASSERT_NE(dialog, nullptr);
      EXPECT_NE(dialogText(*dialog).find(c.why), std::string::npos) << dialogText(*dialog);
      EXPECT_EQ(program.state().screenMode, ScreenMode::DrawEntry);
      EXPECT_EQ(program.caption(), "Enter New Data");
      EXPECT_EQ(serializeDrawHistory(program.state().store.history()), store);
      EXPECT_EQ(program.state().store.lastDrawIndex(), 1014);
      EXPECT_EQ(fileBytes(program.historyFile()), before);
      EXPECT_EQ(namesIn(folder.path()), std::set<std::string>{"draw_history.bin"});

      // OK closes the dialog; the screen repaints the draft as it was.
      program.run("button 1\n");
      EXPECT_EQ(program.dialogCaption(), "(none)");
      ASSERT_NE(program.system().activeScreen(), nullptr);
      EXPECT_EQ(program.caption(), "Enter New Data");
      std::vector<std::string> slots;
      for (Number n : draft) slots.push_back((n < 10 ? "  " : " ") + std::to_string(n) + " ");
      EXPECT_EQ(slotTexts(program.activeLog()), slots);
      program.run("button 1012\nbutton 1013\n");
    }
  }
}

// A draw entered and saved while the save's calls fail in turn: the nth
// alone, or it and every later one.
TEST(EntrySaving, UnderEveryFailingCallTheStoreChangesOnlyWithASavedFile) {
  const std::string enterNextDraw = std::string(kOpenNextDraw) + clicksOn({4, 8, 15, 16, 50, 51});
  const DrawHistory old = fixtures::historyOfCount(210);
  const std::vector<std::uint8_t> before = serializeDrawHistory(old);
  std::vector<std::uint8_t> after;
  {
    TempFolder folder;
    DrivenProgram program(folder.path() / "draw_history.bin", old);
    program.run(enterNextDraw + std::string(kSave));
    after = serializeDrawHistory(program.state().store.history());
    ASSERT_EQ(program.state().store.lastDrawIndex(), 211);
  }
  for (const int backups : {0, kKeptBackups}) {
    for (const bool andLater : {false, true}) {
      int run = 1;
      for (; run < 96; ++run) {
        SCOPED_TRACE("call " + std::to_string(run) + (andLater ? " on" : " alone") + " fails, " +
                     std::to_string(backups) + " backups");
        TempFolder folder;
        const std::filesystem::path historyFile = folder.path() / "draw_history.bin";
        const fixtures::Copies copiesBefore = putHistoryAndBackups(historyFile, old, backups);
        DrivenProgram program(historyFile);
        program.run(enterNextDraw);
        std::optional<fixtures::FaultPlan> plan(std::in_place, run, andLater);
        const ScriptOutcome saved = program.tryRun(kSave);
        const bool failedAny = plan->failedAny();
        plan.reset();

        const ui::Dialog* dialog = program.system().activeDialog();
        const std::vector<std::uint8_t> store =
            serializeDrawHistory(program.state().store.history());
        EXPECT_EQ(saved.exitCode, dialog == nullptr ? 0 : 1) << saved.message;
        // A file that took the draw is a saved draw, whatever went wrong after
        // (a folder not flushed, the backups not moved on), and the dialog over
        // the date-selection screen says so; otherwise nothing changed.
        const bool written = dialog == nullptr || dialog->caption() == "Draw Saved";
        if (dialog != nullptr) {
          EXPECT_EQ(dialog->caption(), written ? "Draw Saved" : "Draw Not Saved");
        }
        EXPECT_EQ(program.state().screenMode,
                  written ? ScreenMode::EntryDates : ScreenMode::DrawEntry);
        EXPECT_EQ(store, written ? after : before);
        EXPECT_EQ(fileBytes(program.historyFile()), written ? after : before)
            << (dialog ? dialogText(*dialog) : "");
        // The draws before the save stay on disk, in the file or a backup; the
        // oldest backup gives way only to a saved draw.
        const fixtures::Copies copies = fixtures::copiesOf(program.historyFile());
        fixtures::expectNoCopyLost(copiesBefore, copies,
                                   written && backups == kKeptBackups
                                       ? historyBackupsOf(historyFile).back().filename().string()
                                       : std::string());
        if (!failedAny) {
          EXPECT_EQ(dialog, nullptr);
          break;
        }
      }
      EXPECT_LT(run, 96);
    }
  }
}

// A start whose read of the history file fails (any call of it, once) shows
// the built-in draws and then refuses every save: the file it could not read
// holds draws it has never seen, and the built-in draws plus the new one
// must never take their place. Once the start reads the file, the save goes
// through over it.
TEST(EntrySaving, AFileTheStartCouldNotReadIsNeverReplaced) {
  const std::string enterNextDraw = std::string(kOpenNextDraw) + clicksOn({4, 8, 15, 16, 50, 51});
  const DrawHistory old = fixtures::historyOfCount(300);
  int call = 1;
  for (; call < 16; ++call) {
    SCOPED_TRACE("call " + std::to_string(call) + " of the start fails");
    TempFolder folder;
    const std::filesystem::path historyFile = folder.path() / "draw_history.bin";
    const fixtures::Copies before = putHistoryAndBackups(historyFile, old, kKeptBackups);
    std::optional<fixtures::FaultPlan> plan(std::in_place, call);
    DrivenProgram program(historyFile);
    const bool failedAny = plan->failedAny();
    plan.reset();
    // A failed close of the file read whole costs nothing.
    if (!program.app().historyProblem()) {
      program.run(enterNextDraw + std::string(kSave));
      EXPECT_EQ(program.state().store.lastDrawIndex(), 301);
      EXPECT_EQ(loadHistoryFile(historyFile).value()->lastDrawIndex(), 301);
      if (!failedAny) break;
      continue;
    }
    EXPECT_EQ(program.app().historyProblem()->message().rfind(
                  "cannot read '" + historyFile.string() + "': Input/output error", 0),
              0u)
        << program.app().historyProblem()->message();
    EXPECT_EQ(program.state().store.lastDrawIndex(), shippedDrawHistory().lastDrawIndex());
    program.run(enterNextDraw);
    const ScriptOutcome saved = program.tryRun(kSave);
    EXPECT_EQ(saved.exitCode, 1);
    EXPECT_NE(saved.message.find("Draw Not Saved: the draw was not saved: cannot read '"),
              std::string::npos)
        << saved.message;
    EXPECT_EQ(program.state().screenMode, ScreenMode::DrawEntry);
    // Nothing moved: the file, every backup, no staged copy.
    EXPECT_EQ(fixtures::copiesOf(historyFile), before);
    EXPECT_EQ(namesIn(folder.path()).size(), before.size());
  }
  EXPECT_GT(call, 1);
  EXPECT_LT(call, 16);
}

// A correction to the numbers a draw already holds changes nothing: the
// screen closes as after a save, and no file or backup moves.
TEST(EntrySaving, ASaveOfTheDrawAsStoredWritesNothing) {
  TempFolder folder;
  const std::filesystem::path historyFile = folder.path() / "draw_history.bin";
  const fixtures::Copies before =
      putHistoryAndBackups(historyFile, fixtures::historyOfCount(300), kKeptBackups);
  DrivenProgram program(historyFile);
  program.run("button 1006\nbutton 1020\n" + std::string(kSave));
  EXPECT_EQ(program.state().screenMode, ScreenMode::EntryDates);
  EXPECT_EQ(program.dialogCaption(), "(none)");
  EXPECT_EQ(fixtures::copiesOf(historyFile), before);
}

TEST_F(DrivenProgramTest, ASavedCorrectionIsThereAfterARestart) {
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

TEST_F(DrivenProgramTest, ASaveThatFailsIsAFailureOfItsScriptLineAndTheScriptRunsOn) {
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
