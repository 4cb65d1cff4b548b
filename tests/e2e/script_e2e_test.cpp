#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/SingleInstance.h"
#include "history/DrawHistory.h"
#include "platform/libpng/ReadPng.h"
#include "process.h"

namespace mirrabel::testing {
namespace {

using namespace std::chrono_literals;

// The built program with a home, data and runtime folder of its own.
class ScriptRun : public ::testing::Test {
 protected:
  // The history file holds the built-in draws, so that a run has nothing to say about it.
  ScriptRun() {
    // Created here because the lock test ends with is_empty on this folder, which throws if the
    // folder does not exist.
    std::filesystem::create_directories(runtime());
    // The bytes go into a string by iterator range, so zero bytes among them do not cut the file
    // short.
    const std::vector<std::uint8_t> bytes = serializeDrawHistory(shippedDrawHistory());
    writeFile(dataFile(), std::string(bytes.begin(), bytes.end()));
    // A std::nullopt entry takes the variable away from the child, so a display on the machine
    // running the tests is not used.
    env_ = {{"HOME", folder_.path().string()},
            {"XDG_DATA_HOME", (folder_.path() / "data").string()},
            {"XDG_RUNTIME_DIR", runtime().string()},
            {"DISPLAY", std::nullopt},
            {"WAYLAND_DISPLAY", std::nullopt}};
  }

  std::filesystem::path runtime() const { return folder_.path() / "run"; }
  // Tests spell out the names beside this file, such as draws.bin.lock and draws.bin.tmp-AbC123,
  // so a new name here must be carried over to them.
  std::filesystem::path dataFile() const { return folder_.path() / "draws.bin"; }
  std::filesystem::path path(const std::string& name) const { return folder_.path() / name; }

  // The history file is not reset between calls: a second run in the same test starts from what
  // the first one saved. Expected messages name script.txt, the default here.
  Finished runScript(const std::string& script, const std::string& name = "script.txt") {
    writeFile(path(name), script);
    return runToEnd({MIRRABEL_BINARY, "--data", dataFile().string(), "--time-of-day", "08:15:30.25",
                     "--script", path(name).string()},
                    env_, folder_.path());
  }

  TempFolder folder_;
  // The common environment. Tests that need another one change a copy.
  EnvChanges env_;
};

TEST_F(ScriptRun, ScriptErrorsExitWithCodeTwoAndOneLineNamingTheLine) {
  struct Case {
    std::string script;
    std::string message;  // after "mirrabel: <script>:"
  };
  // Comments and blank lines count as lines: in the second case the comment is 1, the blank 2,
  // button 1000 is 3, and so the bad button is reported at 4.
  const Case cases[] = {
      {"button 1000\nbogus 3\n", "2: unknown action 'bogus'"},
      {"# open a screen\n\nbutton 1000\nbutton 1099\n",
       "4: no push button 1099 in the open dialog or the active screen"},
      {"menu 1131\n", "1: no menu item 1131 in the menu of 'Quorvane 'Mirrabel' Analyzer'"},
      {"click 5\n", "1: click wants two whole numbers X Y"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    const Finished run = runScript(c.script);
    EXPECT_EQ(run.exitCode, 2);
    // The whole error output is compared, so a second message would fail the test too.
    EXPECT_EQ(run.err, "mirrabel: " + path("script.txt").string() + ":" + c.message + "\n");
    EXPECT_EQ(run.out, "");
  }
}

TEST_F(ScriptRun, AMalformedLineStopsTheScriptBeforeAnyActionRuns) {
  const Finished run = runScript("shot " + path("early.png").string() + "\nbutton\n");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_FALSE(std::filesystem::exists(path("early.png")));
}

TEST_F(ScriptRun, AnUnwritableOutputFileIsAFailureOfItsLineAndTheScriptRunsOn) {
  // The folder does not exist, so writing fails even for a user whom no file permission stops.
  const Finished run = runScript("button 1000\nshot /nonexistent-folder/shot.png\nstate " +
                                 path("after.json").string() + "\n");
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.err, "mirrabel: " + path("script.txt").string() +
                         ":2: cannot write '/nonexistent-folder/shot.png': No such file or "
                         "directory\n");
  // The state line comes after the failed one, so its file proves that the script went on.
  EXPECT_TRUE(std::filesystem::exists(path("after.json")));
}

TEST_F(ScriptRun, AMissingScriptExitsWithCodeTwo) {
  const Finished run = runToEnd(
      {MIRRABEL_BINARY, "--data", dataFile().string(), "--script", path("absent.txt").string()},
      env_, folder_.path());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err, "mirrabel: cannot read script '" + path("absent.txt").string() +
                         "': No such file or directory\n");
}

TEST_F(ScriptRun, ShotWritesTheWholeScreenAsA640By480Png) {
  const Finished run = runScript("shot " + path("main.png").string() + "\nbutton 1000\nshot " +
                                 path("frequency.png").string() + "\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const Result<gfx::Surface> main = gfx::readPng(path("main.png"));
  const Result<gfx::Surface> frequency = gfx::readPng(path("frequency.png"));
  ASSERT_TRUE(main) << main.error().message();
  ASSERT_TRUE(frequency) << frequency.error().message();
  EXPECT_EQ(main->width(), 640);
  EXPECT_EQ(main->height(), 480);
  // Client (2, 2) lies on the screen's red border, 3 pixels wide from (1, 1).
  const gfx::Color onBorder = frequency->pixel(1 + 2, 39 + 2);
  // Client (0, 0) is screen (1, 39), so the pixel read is (3, 41), the middle of the 3-pixel
  // border.
  EXPECT_EQ(onBorder, (gfx::Color{255, 0, 0}));
  // The same pixel differs on the main screen, so the red comes from the screen that button 1000
  // opened.
  EXPECT_NE(main->pixel(1 + 2, 39 + 2), onBorder);
}

TEST_F(ScriptRun, ExitProgramEndsTheRunAndSkipsTheRestOfTheScript) {
  // Button 1099 is refused with exit code 2 in the error test. Exit code 0 here means that the
  // line was never tried.
  const Finished run =
      runScript("button 1010\nbutton 1099\nstate " + path("after.json").string() + "\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.err, "");
  EXPECT_FALSE(std::filesystem::exists(path("after.json")));
}

TEST_F(ScriptRun, ASecondInstanceEndsAtOnceWhileTheFirstHoldsTheHistoryFile) {
  ::setenv("XDG_RUNTIME_DIR", runtime().c_str(), 1);
  const Result<std::optional<InstanceLock>> first =
      acquireInstanceLock(instanceLockPath(dataFile()));
  ASSERT_TRUE(first && first->has_value());

  const Finished script = runScript("state " + path("state.json").string() + "\n");
  // The script was not run: a failure, though nothing is wrong with it.
  EXPECT_EQ(script.exitCode, 1);
  EXPECT_EQ(script.err, "mirrabel: another instance is already working on '" + dataFile().string() +
                            "'; the script was not run\n");
  EXPECT_FALSE(std::filesystem::exists(path("state.json")));
  EXPECT_LT(script.took, 2s);

  // The window run opens nothing, display or not, and says why in one line.
  const Finished window =
      runToEnd({MIRRABEL_BINARY, "--data", dataFile().string()}, env_, folder_.path());
  EXPECT_EQ(window.exitCode, 0);
  EXPECT_EQ(window.err, "mirrabel: another instance is working on '" + dataFile().string() +
                            "'; no window was opened\n");
  EXPECT_LT(window.took, 2s);

  // Another history file is another instance's business.
  writeFile(path("other.txt"), "state " + path("other.json").string() + "\n");
  const Finished other = runToEnd({MIRRABEL_BINARY, "--data", path("other.bin").string(),
                                   "--script", path("other.txt").string()},
                                  env_, folder_.path());
  EXPECT_EQ(other.exitCode, 0) << other.err;
  EXPECT_TRUE(std::filesystem::exists(path("other.json")));
}

TEST_F(ScriptRun, ALockFileLeftByACrashedInstanceDoesNotBlock) {
  ::setenv("XDG_RUNTIME_DIR", runtime().c_str(), 1);
  // Nobody holds a lock on this file. Neither its presence nor its text may count, only a lock
  // that a living process holds.
  writeFile(instanceLockPath(dataFile()), "4242\n");
  const Finished run = runScript("state " + path("state.json").string() + "\n");
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(std::filesystem::exists(path("state.json")));
}

TEST_F(ScriptRun, EverySessionAndEveryLinkMeetsTheOneLockBesideTheHistoryFile) {
  // Held as a desktop session's instance holds it, with a runtime folder of its own.
  const Result<std::optional<InstanceLock>> desktop = acquireInstanceLock(path("draws.bin.lock"));
  ASSERT_TRUE(desktop && desktop->has_value());
  std::filesystem::create_directories(path("elsewhere"));
  // The link lies in another folder, so a lock placed beside the link would miss the one held
  // beside the real file. The program has to follow the link first.
  std::filesystem::create_symlink(dataFile(), path("elsewhere") / "linked.bin");
  writeFile(path("script.txt"), "state " + path("state.json").string() + "\n");

  struct Case {
    // Empty means that the child runs with no XDG_RUNTIME_DIR at all.
    std::optional<std::string> runtimeFolder;
    std::filesystem::path historyFile;
  };
  const Case cases[] = {
      {(folder_.path() / "ssh-session").string(), dataFile()},
      {std::nullopt, dataFile()},
      {runtime().string(), path("elsewhere") / "linked.bin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.historyFile.string() + " with " + c.runtimeFolder.value_or("no runtime folder"));
    EnvChanges env = env_;
    env["XDG_RUNTIME_DIR"] = c.runtimeFolder;
    const Finished run = runToEnd({MIRRABEL_BINARY, "--data", c.historyFile.string(), "--script",
                                   path("script.txt").string()},
                                  env, folder_.path());
    EXPECT_EQ(run.exitCode, 1);
    // The message gives the path as typed on the command line, so for the link it names linked.bin
    // and not draws.bin.
    EXPECT_EQ(run.err, "mirrabel: another instance is already working on '" +
                           c.historyFile.string() + "'; the script was not run\n");
    EXPECT_FALSE(std::filesystem::exists(path("state.json")));
  }
  // Nothing went into the runtime folders, and the lock file is never removed.
  EXPECT_FALSE(std::filesystem::exists(folder_.path() / "ssh-session"));
  EXPECT_TRUE(std::filesystem::is_empty(runtime()));
  EXPECT_TRUE(std::filesystem::exists(path("draws.bin.lock")));
}

TEST_F(ScriptRun, AStartClearsWhatKilledSavesLeftButOnlyWithTheLock) {
  // Leftovers of the history file and of its backup: the file's name, ".tmp-" and six letters or
  // digits.
  const std::vector<std::string> stale = {"draws.bin.tmp-AbC123", "draws.bin.tmp-9xYz0Q",
                                          "draws.bin.backup.tmp-Qw3rt9"};
  for (const std::string& name : stale) writeFile(path(name), "half a block");
  // Same beginning, but the ending has eight characters and a hyphen, so it does not fit the
  // pattern and must survive.
  writeFile(path("draws.bin.tmp-not-ours"), "someone else's");
  writeFile(path("script.txt"), "state " + path("state.json").string() + "\n");
  const std::vector<std::string> args = {MIRRABEL_BINARY, "--data", dataFile().string(), "--script",
                                         path("script.txt").string()};

  // While another instance holds the lock, one of them may be its save in progress.
  {
    // Held only to the end of this block. The run after it needs the lock to be free.
    const Result<std::optional<InstanceLock>> other = acquireInstanceLock(path("draws.bin.lock"));
    ASSERT_TRUE(other && other->has_value());
    const Finished refused = runToEnd(args, env_, folder_.path());
    EXPECT_EQ(refused.exitCode, 1);
    for (const std::string& name : stale) EXPECT_TRUE(std::filesystem::exists(path(name))) << name;
  }
  const Finished run = runToEnd(args, env_, folder_.path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // Clearing the leftovers is done without a message.
  EXPECT_EQ(run.err, "");
  for (const std::string& name : stale) EXPECT_FALSE(std::filesystem::exists(path(name))) << name;
  EXPECT_EQ(fileText(path("draws.bin.tmp-not-ours")), "someone else's");
  EXPECT_TRUE(std::filesystem::exists(path("state.json")));
}

TEST_F(ScriptRun, ASaveOverTheFileSizeLimitIsReportedNotKilled) {
  const std::string enterAndSave =
      "button 1006\nbutton 1022\nbutton 1020\nclick 59 158\nclick 59 197\nclick 100 158\n"
      "click 100 197\nclick 141 158\nclick 141 197\nbutton 1000\n";
  // The built-in draws and one more: a file of 7344 bytes, more than the
  // 2048 the limit below lets a file have.
  writeFile(path("save.txt"), enterAndSave);
  // The same steps without a limit must succeed first, so that the failure below can only come
  // from the limit.
  const Finished made = runToEnd(
      {MIRRABEL_BINARY, "--data", dataFile().string(), "--script", path("save.txt").string()}, env_,
      folder_.path());
  ASSERT_EQ(made.exitCode, 0) << made.err;
  // Taken after the first run, so it already holds the added draw. The limited run tries to add
  // another to it.
  const std::string before = fileText(dataFile());
  ASSERT_GT(before.size(), 2048u);

  // "button 1" presses OK on the dialog that says the draw was not saved:
  // without that dialog the script would stop with exit code 2. The failed
  // save is a failure of its line: exit code 1, one line.
  writeFile(path("save.txt"), enterAndSave + "button 1\n");
  // ulimit -f counts blocks of 512 bytes: 4 * 512 = 2048. The limit survives exec, and the extra
  // "sh" fills $0 so that "$@" starts at the binary. Passing the limit raises SIGXFSZ, which kills
  // a process by default; the program has to outlive it to report the error.
  const Finished limited =
      runToEnd({"/bin/sh", "-c", "ulimit -f 4 && exec \"$@\"", "sh", MIRRABEL_BINARY, "--data",
                dataFile().string(), "--script", path("save.txt").string()},
               env_, folder_.path());
  EXPECT_EQ(limited.exitCode, 1) << limited.err;
  EXPECT_NE(limited.err.find("save.txt:10: Draw Not Saved: "), std::string::npos) << limited.err;
  EXPECT_NE(limited.err.find("File too large"), std::string::npos) << limited.err;
  EXPECT_EQ(fileText(dataFile()), before);
  // The failed save must remove its own temporary file rather than leave it for the next start to
  // clear.
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
    EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
  }
}

TEST_F(ScriptRun, ABrokenHistoryFileIsKeptAsideAndReported) {
  writeFile(dataFile(), "not a draw history");
  // The first state shows the program right after the start, the second that buttons still open
  // screens afterwards.
  const Finished run = runScript("state " + path("state.json").string() + "\nbutton 1004\nstate " +
                                 path("opened.json").string() + "\n");
  // The script ran to its end, but on the built-in draws rather than the
  // file's: one line says so, and no dialog stood in its way.
  ASSERT_EQ(run.exitCode, 1) << run.err;
  EXPECT_EQ(run.err.rfind("mirrabel: ", 0), 0u);
  // The first line break is the last character, so there is exactly one line. With no output both
  // sides would be npos and agree; the check above rules that out.
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
  const std::string state = fileText(path("state.json"));
  EXPECT_NE(state.find("\"dialog\":null"), std::string::npos) << state;
  // 1014 is the last built-in draw, the same one that ends the export in the next test.
  EXPECT_NE(state.find("\"lastDrawIndex\":1014"), std::string::npos);
  EXPECT_NE(fileText(path("opened.json")).find("\"screenMode\":5"), std::string::npos);
  // Never overwritten: the broken bytes survive under another name.
  bool keptAside = false;
  // Only the start of the name is fixed, so the folder is searched for it.
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path())) {
    if (entry.path().filename().string().rfind("draws.bin.broken", 0) == 0) {
      keptAside = fileText(entry.path()) == "not a draw history";
    }
  }
  EXPECT_TRUE(keptAside);
}

TEST_F(ScriptRun, SavingADrawWritesTheHistoryFileThatTheNextStartReads) {
  const Finished run = runScript("button 1006\nbutton 1020\nbutton 1000\nstate " +
                                 path("state.json").string() + "\n");
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_NE(fileText(path("state.json")).find("\"screenMode\":7"), std::string::npos);
  ASSERT_TRUE(std::filesystem::exists(dataFile()));
  // Six bytes less than the 7344 of the file with one draw more in the size limit test: no draw
  // was added here.
  EXPECT_EQ(std::filesystem::file_size(dataFile()), 7338u);

  // The next start takes the file without a word; the export shows its draws.
  const Finished next = runToEnd(
      {MIRRABEL_BINARY, "--data", dataFile().string(), "--export-csv", path("draws.csv").string()},
      env_, folder_.path());
  ASSERT_EQ(next.exitCode, 0) << next.err;
  EXPECT_EQ(next.err, "");
  EXPECT_TRUE(
      fileText(path("draws.csv")).ends_with("1014,Saturday,1996-12-21,11,14,15,28,29,47\n"));
}

TEST_F(ScriptRun, WithoutAHomeThePerUserFileIsRefusedInOneLine) {
  // Either variable would be enough to find the per-user folder, so both have to go; the run below
  // also leaves out --data.
  EnvChanges noHome = env_;
  noHome["HOME"] = std::nullopt;
  noHome["XDG_DATA_HOME"] = std::nullopt;
  writeFile(path("script.txt"), "state " + path("state.json").string() + "\n");
  const Finished run =
      runToEnd({MIRRABEL_BINARY, "--script", path("script.txt").string()}, noHome, folder_.path());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.err,
            "mirrabel: XDG_DATA_HOME or HOME must be set to an absolute folder to find the "
            "per-user history file (or name one with --data FILE)\n");
  EXPECT_FALSE(std::filesystem::exists(path("state.json")));
}

TEST_F(ScriptRun, WithoutADisplayTheWindowRunSaysSoAndExitsWithCodeTwo) {
  EnvChanges noDisplay = env_;
  // SDL takes its video driver from this variable. One that needs no display, such as dummy, would
  // let the window run start and not end by itself.
  noDisplay["SDL_VIDEODRIVER"] = std::nullopt;
  const Finished run =
      runToEnd({MIRRABEL_BINARY, "--data", dataFile().string()}, noDisplay, folder_.path(), 10s);
  // The exit code is empty when the program did not end in the 10 seconds, so this must stop the
  // test before the value is read below.
  ASSERT_TRUE(run.exitCode.has_value()) << "the program hung without a display";
  EXPECT_EQ(*run.exitCode, 2);
  EXPECT_EQ(run.err.rfind("mirrabel: ", 0), 0u);
  EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
}

}  // namespace
}  // namespace mirrabel::testing
