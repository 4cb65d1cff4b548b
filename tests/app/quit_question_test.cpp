/*
 * Presses Ctrl+Q in a script-driven program and checks whether it ends at once or first asks about
 * a complete, unsaved draw. The fixture brings the program to the entry screen, quit() sends the
 * key, and an answer goes in as a button id or a key. Results are read from the quit flag, the
 * dialog caption, the screen mode and the history file on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/QuitQuestion.h"
#include "driven_program.h"
#include "platform/Dialog.h"
#include "platform/Key.h"

namespace mirrabel::testing {
namespace {

// The next draw, 1 2 3 4 5 6, complete and not saved.
constexpr std::string_view kCompleteNextDraw =
    "button 1006\nbutton 1022\nbutton 1020\npick 1\npick 2\npick 3\npick 4\npick 5\npick 6\n";

class QuitQuestion : public DrivenProgramTest {
 protected:
  // The key goes straight to the system, so the pending events must be processed before the dialog
  // or the quit flag is looked at.
  void quit() {
    system().keyDown(ui::Key::CtrlQ);
    system().processPending();
  }
  void answer(int button) { run("button " + std::to_string(button)); }
};

TEST_F(QuitQuestion, WithoutAnUnsavedCompleteDrawTheProgramEndsAtOnce) {
  const char* const scripts[] = {
      "",                                                       // the main window
      "button 1006\nbutton 1020",                               // the newest draw, unchanged
      "button 1006\nbutton 1022\nbutton 1020\npick 1\npick 2",  // incomplete
      "button 1006\nbutton 1020\npick 11\npick 11",             // changed and changed back
  };
  for (const char* script : scripts) {
    // A new program for each script: one that has quit cannot serve the next case.
    DrivenProgram program;
    program.run(script);
    program.system().keyDown(ui::Key::CtrlQ);
    program.system().processPending();
    EXPECT_TRUE(program.system().hasQuit()) << script;
    EXPECT_FALSE(std::filesystem::exists(program.historyFile())) << script;
  }
}

TEST_F(QuitQuestion, CancelKeepsTheDraftAndDiscardEndsWithoutSaving) {
  run(kCompleteNextDraw);
  quit();
  ASSERT_FALSE(system().hasQuit());
  EXPECT_EQ(dialogCaption(), "Save the Draw?");
  // This reference is good only while the question is open, so the button texts are read before
  // Escape closes it.
  const ui::Dialog& question = *system().activeDialog();
  EXPECT_EQ(question.button(kQuitSave)->text(), "Save");
  EXPECT_EQ(question.button(kQuitDiscard)->text(), "Discard");
  EXPECT_EQ(question.button(kQuitCancel)->text(), "Cancel");

  quit();
  EXPECT_FALSE(system().hasQuit()) << "a second Ctrl+Q leaves the question open";
  EXPECT_EQ(dialogCaption(), "Save the Draw?");

  run("key Escape");
  EXPECT_EQ(dialogCaption(), "(none)");
  EXPECT_EQ(state().screenMode, ScreenMode::DrawEntry) << "Escape cancels: nothing lost";
  quit();
  answer(kQuitCancel);
  EXPECT_FALSE(system().hasQuit());
  EXPECT_EQ(state().screenMode, ScreenMode::DrawEntry);

  // Both cancels left the draft complete, so the question comes up again.
  quit();
  answer(kQuitDiscard);
  EXPECT_TRUE(system().hasQuit());
  EXPECT_FALSE(std::filesystem::exists(historyFile()));
}

TEST_F(QuitQuestion, SaveStoresTheDrawThenEnds) {
  run(kCompleteNextDraw);
  quit();
  run("key Enter");  // Save is the question's default button
  EXPECT_TRUE(system().hasQuit());
  // Reading the draw after a restart shows that it was stored, not just held in memory.
  restart();
  EXPECT_EQ(state().store.lastDrawIndex(), 1015);
  EXPECT_EQ(state().store.history().draw(1015), (Draw{1, 2, 3, 4, 5, 6}));
}

TEST_F(QuitQuestion, ASaveThatFailsSaysWhyAndTheProgramStaysWithTheDraft) {
  // The history file would need a folder where a plain file stands.
  { std::ofstream(folder_.path() / "plain") << "x"; }
  state().historyFile = folder_.path() / "plain" / "draws.bin";
  run(kCompleteNextDraw);
  quit();
  // tryRun() returns the exit code, here 1 because the save fails.
  EXPECT_EQ(tryRun("button " + std::to_string(kQuitSave)).exitCode, 1);
  EXPECT_FALSE(system().hasQuit());
  EXPECT_EQ(dialogCaption(), "Draw Not Saved");
  EXPECT_EQ(state().screenMode, ScreenMode::DrawEntry);
}

}  // namespace
}  // namespace mirrabel::testing
