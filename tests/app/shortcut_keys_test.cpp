/*
 * Sends key events to the whole running program and checks what B, F12 and Ctrl+Q do over whatever
 * is open, and that the end of input leaves the program as Ctrl+Q does. The fixture points HOME at
 * its own folder, so a screenshot lands where pictures() can list it. Script lines open a screen,
 * keys follow, and the tests then read the program's state, the drawing logs, the dialog's words
 * and the files on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <variant>
#include <vector>

#include "driven_program.h"
#include "platform/HeadlessFrontEnd.h"
#include "platform/Key.h"
#include "platform/WindowFrontEnd.h"
#include "platform/libpng/ReadPng.h"
#include "scoped_env.h"

namespace mirrabel::testing {
namespace {

using std::filesystem::path;

// The program with a home folder whose user-dirs.dirs names the pictures folder.
class ShortcutKeys : public DrivenProgramTest {
 protected:
  ShortcutKeys()
      : home_(folder_.path() / "home"),
        homeVariable_("HOME", home_.string()),
        configVariable_("XDG_CONFIG_HOME", std::nullopt),
        picturesVariable_("XDG_PICTURES_DIR", std::nullopt) {
    std::filesystem::create_directories(home_ / ".config");
    // The temporary stream closes at the end of the statement, so the text is on disk before a
    // test body runs. $HOME is written literally and left for the reader of the file to expand.
    // Bilder itself is not created here: a test that saves a picture relies on the program making
    // it.
    std::ofstream(home_ / ".config" / "user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  }

  // Handles the pending work straight after the key, so that the checks after a press see its
  // outcome.
  void press(ui::Key key) {
    system().keyDown(key);
    system().processPending();
  }

  std::vector<path> pictures() const {
    std::vector<path> files;
    // directory_iterator throws on a missing folder, while a test that saved nothing needs an
    // empty list. The order of the entries is unspecified, so callers assert that there is one
    // file before they take front().
    if (!std::filesystem::exists(home_ / "Bilder")) return files;
    for (const auto& entry : std::filesystem::directory_iterator(home_ / "Bilder")) {
      files.push_back(entry.path());
    }
    return files;
  }

  // What the open dialog says, its wrapped lines joined again.
  std::string dialogText() {
    std::string text;
    for (const gfx::DrawOp& op : system().activeDialog()->drawingLog().ops()) {
      if (const auto* drawn = std::get_if<gfx::TextOp>(&op); drawn && drawn->text != "OK") {
        text += (text.empty() ? "" : " ") + drawn->text;
      }
    }
    return text;
  }

  // Members are initialised in the order of their declaration: home_ has to stay above
  // homeVariable_, whose value is made from it.
  path home_;
  ScopedEnv homeVariable_;
  ScopedEnv configVariable_;
  ScopedEnv picturesVariable_;
};

TEST_F(ShortcutKeys, BShowsAndHidesChanceOnEveryScreen) {
  run("button 1003");
  const std::size_t plain = system().activeScreen()->drawingLog().ops().size();
  press(*ui::characterKey('B'));
  EXPECT_TRUE(state().chanceShown);
  EXPECT_GT(system().activeScreen()->drawingLog().ops().size(), plain);
  press(*ui::characterKey('B'));
  EXPECT_FALSE(state().chanceShown);
  EXPECT_EQ(system().activeScreen()->drawingLog().ops().size(), plain);
}

TEST_F(ShortcutKeys, F12SavesTheWholeScreenNamedAfterItsCaptionAndSaysWhere) {
  run("button 1001");
  // Composed before the key, while no message is open. Equal pixels below thus show that the
  // picture was taken without the message that announces it.
  const gfx::Surface before = system().compose();

  press(ui::Key::F12);
  ASSERT_EQ(pictures().size(), 1u);
  const path file = pictures().front();
  // A search with rfind from position 0 can match only at the start, so this tests a prefix and
  // leaves the rest of the name open.
  EXPECT_EQ(file.filename().string().rfind("Regression Analyzer 20", 0), 0u) << file;
  EXPECT_EQ(file.extension(), ".png");
  const Result<gfx::Surface> read = gfx::readPng(file);
  ASSERT_TRUE(read) << read.error().message();
  EXPECT_EQ(read->pixels(), before.pixels());

  EXPECT_EQ(dialogCaption(), "Screenshot Saved");
  EXPECT_EQ(dialogText(), "The screen was saved as " + file.string());
  // The message ends like every dialog; the screen and its values are as before.
  press(ui::Key::Escape);
  EXPECT_EQ(dialogCaption(), "(none)");
  EXPECT_EQ(captions().back(), "Regression Analyzer");
  EXPECT_EQ(state().screenMode, ScreenMode::RegressionAnalyzer);
}

TEST_F(ShortcutKeys, F12WorksOverAHelpDialogAndLeavesItOpen) {
  run("menu 110");
  ASSERT_EQ(dialogCaption(), "Regression Analyses Help");
  press(ui::Key::F12);
  ASSERT_EQ(pictures().size(), 1u);
  // The name comes from the main window's caption, not from the help dialog on top, and lacks the
  // quotes which that caption has around Mirrabel.
  EXPECT_EQ(pictures().front().filename().string().rfind("Quorvane Mirrabel Analyzer 20", 0), 0u);
  EXPECT_EQ(dialogCaption(), "Screenshot Saved");
  press(ui::Key::Enter);
  EXPECT_EQ(dialogCaption(), "Regression Analyses Help");
}

TEST_F(ShortcutKeys, F12SaysWhyWhenThePicturesFolderCannotBeUsed) {
  // A regular file under the folder's name makes the save fail whatever rights the user has.
  // pictures() cannot be used in this test, because directory_iterator throws on a file.
  std::ofstream(home_ / "Bilder") << "a file where the folder should be";
  run("button 1005");
  press(ui::Key::F12);
  EXPECT_EQ(dialogCaption(), "Screenshot Not Saved");
  EXPECT_EQ(
      dialogText().rfind("Cannot save the screen in '" + (home_ / "Bilder").string() + "': ", 0),
      0u)
      << dialogText();
  EXPECT_TRUE(std::filesystem::is_regular_file(home_ / "Bilder"));
  EXPECT_EQ(state().screenMode, ScreenMode::Patterns);
}

TEST_F(ShortcutKeys, CtrlQEndsTheProgramThroughEveryScreensExit) {
  struct Case {
    const char* script;  // what is open when Ctrl+Q comes
    ScreenMode openMode;
  };
  const Case cases[] = {
      {"", ScreenMode::Main},
      {"button 1003", ScreenMode::OverdueChart},
      {"button 1004\nbutton 1020",
       ScreenMode::FrequencyChart},                          // Frequency Chart over its date screen
      {"button 1007\nbutton 1020", ScreenMode::TrendGraph},  // Trend Graph
      {"button 1006\nbutton 1020", ScreenMode::DrawEntry},   // Enter New Data
      {"button 1001\nmenu 110", ScreenMode::RegressionAnalyzer},  // a help dialog over a screen
      {"button 1004\nkey F10\nkey Down", ScreenMode::FrequencyChartDates},  // an open menu
  };
  for (const Case& c : cases) {
    DrivenProgram program;
    ScopedEnv home("HOME", home_.string());
    program.run(c.script);
    // Without this check a script that failed to open its screen would still pass, since the mode
    // would be Main from the start.
    ASSERT_EQ(program.state().screenMode, c.openMode) << c.script;
    program.system().keyDown(ui::Key::CtrlQ);
    program.system().processPending();
    EXPECT_TRUE(program.system().hasQuit()) << c.script;
    // Each exit ran in turn: the mode is back at the main window's.
    EXPECT_EQ(program.state().screenMode, ScreenMode::Main) << c.script;
  }
}

TEST_F(ShortcutKeys, ClosingTheWindowExitsLikeCtrlQAndWritesNothing) {
  run("button 1006\nbutton 1020\nclick 100 100");
  ASSERT_EQ(state().screenMode, ScreenMode::DrawEntry);
  // The front end has no more input, as when the user closes the window.
  ui::HeadlessFrontEnd frontEnd;
  ui::runMessageLoop(system(), frontEnd);
  EXPECT_TRUE(system().hasQuit());
  EXPECT_EQ(state().screenMode, ScreenMode::Main);
  // The entry screen was open when the input ended, so a save made on the way out would show up
  // here as a history file.
  EXPECT_FALSE(std::filesystem::exists(state().historyFile));
  EXPECT_TRUE(pictures().empty());
}

}  // namespace
}  // namespace mirrabel::testing
