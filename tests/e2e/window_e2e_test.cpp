#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "process.h"

namespace mirrabel::testing {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

bool onPath(const std::string& program) {
  return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Polls `condition` every 50 ms until it holds or `timeout` has passed.
template <class Condition>
bool waitFor(Condition condition, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  while (std::chrono::steady_clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(50ms);
  }
  return condition();
}

// A virtual X server for the test's length. Xvfb picks a free display
// number itself and reports it when it is ready, so parallel tests never meet.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const std::filesystem::path& folder) {
    const std::filesystem::path report = folder / "display-number";
    server_.emplace(std::vector<std::string>{"sh", "-c",
                                             "exec Xvfb -displayfd 3 -screen 0 1280x1024x24 "
                                             "-nolisten tcp 3>'" +
                                                 report.string() + "'"},
                    EnvChanges{}, folder);
    std::string number;
    waitFor(
        [&] {
          number = fileText(report);
          return !number.empty() && number.back() == '\n';
        },
        10s);
    if (!number.empty() && number.back() == '\n') {
      number.pop_back();
      name_ = ":" + number;
    }
  }
  ~VirtualDisplay() {
    // Xvfb removes its socket and lock file only when it ends by itself.
    if (server_) server_->terminate(3s);
  }
  bool ready() const { return !name_.empty(); }
  const std::string& name() const { return name_; }

 private:
  std::optional<ChildProcess> server_;
  std::string name_;
};

class RealWindow : public ::testing::TestWithParam<int> {
 protected:
  // What an X tool prints, or nothing when it failed.
  std::optional<std::string> xTool(const std::vector<std::string>& args) {
    Finished run = runToEnd(args, {{"DISPLAY", display_->name()}}, folder_.path(), 5s);
    if (run.exitCode != 0) return std::nullopt;
    while (!run.out.empty() && run.out.back() == '\n') run.out.pop_back();
    return run.out;
  }
  void clickAt(int logicalX, int logicalY) {
    const int scale = GetParam();
    xTool({"xdotool", "mousemove", std::to_string(logicalX * scale),
           std::to_string(logicalY * scale)});
    xTool({"xdotool", "click", "1"});
  }
  // Clicks until `done` holds: the window may map before it takes input. Each
  // place clicked here is empty on the screen that the click leads to, so a
  // repeated click does nothing more.
  template <class Condition>
  bool clickUntil(int logicalX, int logicalY, Condition done) {
    return waitFor(
        [&] {
          clickAt(logicalX, logicalY);
          return waitFor(done, 500ms);
        },
        10s);
  }

  TempFolder folder_;
  std::optional<VirtualDisplay> display_;
};

TEST_P(RealWindow, AMainButtonClickedInTheWindowOpensItsScreen) {
  if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
  display_.emplace(folder_.path());
  if (!display_->ready()) GTEST_SKIP() << "no free display for Xvfb";

  const int scale = GetParam();
  std::filesystem::create_directories(folder_.path() / "run");
  ChildProcess program({MIRRABEL_BINARY, "--scale", std::to_string(scale), "--data",
                        (folder_.path() / "draws.bin").string()},
                       {{"DISPLAY", display_->name()},
                        {"HOME", folder_.path().string()},
                        {"XDG_RUNTIME_DIR", (folder_.path() / "run").string()},
                        {"XDG_DATA_HOME", (folder_.path() / "data").string()},
                        // In a sanitizer build: the display libraries leave
                        // allocations behind at exit that are none of ours.
                        {"ASAN_OPTIONS", "detect_leaks=0"}},
                       folder_.path());

  std::string window;
  ASSERT_TRUE(waitFor(
      [&] {
        auto found = xTool(
            {"xdotool", "search", "--onlyvisible", "--name", "^Quorvane 'Mirrabel' Analyzer$"});
        if (found && !found->empty()) window = found->substr(0, found->find('\n'));
        return !window.empty();
      },
      10s))
      << program.err();
  auto title = [&] { return xTool({"xdotool", "getwindowname", window}).value_or("?"); };

  // The screen's pixels are the window's: screen (x, y) lies at scale * (x, y)
  // with the window at (0, 0). "Frequency Analyses" is centred at client
  // (124, 277), which is screen (125, 316).
  EXPECT_TRUE(clickUntil(125, 316, [&] { return title() == "Frequency Analyzer"; })) << title();

  // Its Exit, centred at client (579, 415), then Exit Program at client (319, 295).
  EXPECT_TRUE(clickUntil(580, 454, [&] { return title() == "Quorvane 'Mirrabel' Analyzer"; }))
      << title();
  EXPECT_TRUE(clickUntil(320, 334, [&] { return !program.isRunning(); }));
  EXPECT_EQ(program.wait(5s), 0) << program.err();
}

// The keys the desktop sends go to the window under the pointer (no window
// manager); the pointer rests where the last click left it.
TEST_P(RealWindow, MatchesItsDesktopEntrySavesAPictureOnF12AndEndsOnCtrlQ) {
  if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
  display_.emplace(folder_.path());
  if (!display_->ready()) GTEST_SKIP() << "no free display for Xvfb";

  const std::filesystem::path home = folder_.path() / "home";
  std::filesystem::create_directories(home / ".config");
  std::filesystem::create_directories(folder_.path() / "run");
  writeFile(home / ".config" / "user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  ChildProcess program({MIRRABEL_BINARY, "--scale", std::to_string(GetParam()), "--data",
                        (folder_.path() / "draws.bin").string()},
                       {{"DISPLAY", display_->name()},
                        {"HOME", home.string()},
                        {"XDG_CONFIG_HOME", std::nullopt},
                        {"XDG_PICTURES_DIR", std::nullopt},
                        {"XDG_RUNTIME_DIR", (folder_.path() / "run").string()},
                        {"ASAN_OPTIONS", "detect_leaks=0"}},
                       folder_.path());

  // The window's class is the desktop entry's id.
  std::string window;
  ASSERT_TRUE(waitFor(
      [&] {
        auto found =
            xTool({"xdotool", "search", "--onlyvisible", "--class", "^" MIRRABEL_DESKTOP_ID "$"});
        if (found && !found->empty()) window = found->substr(0, found->find('\n'));
        return !window.empty();
      },
      10s))
      << program.err();
  auto title = [&] { return xTool({"xdotool", "getwindowname", window}).value_or("?"); };
  EXPECT_EQ(title(), "Quorvane 'Mirrabel' Analyzer");
  EXPECT_TRUE(clickUntil(125, 316, [&] { return title() == "Frequency Analyzer"; })) << title();
  // Its Exit, then a letter key as the desktop sends it: T opens the Backtest screen.
  EXPECT_TRUE(clickUntil(580, 453, [&] { return title() == "Quorvane 'Mirrabel' Analyzer"; }))
      << title();
  xTool({"xdotool", "key", "t"});
  EXPECT_TRUE(waitFor([&] { return title() == "Backtest"; }, 5s)) << title();

  // Finished pictures only: the one being written is a hidden temporary file.
  auto pictures = [&] {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(home / "Bilder", error)) {
      const std::string name = entry.path().filename().string();
      if (!name.starts_with(".")) names.push_back(name);
    }
    return names;
  };
  xTool({"xdotool", "key", "F12"});
  ASSERT_TRUE(waitFor([&] { return !pictures().empty(); }, 5s)) << program.err();
  ASSERT_EQ(pictures().size(), 1u);
  EXPECT_EQ(pictures().front().rfind("Backtest 20", 0), 0u) << pictures().front();

  // From a screen, with the message still open: the program ends cleanly.
  xTool({"xdotool", "key", "ctrl+q"});
  EXPECT_EQ(program.wait(5s), 0) << program.err();
}

// The program's window on a copy of the shipped draws in `folder`, with
// `options` before --data, in the environment changed by `more` too.
ChildProcess windowOnShippedDraws(const TempFolder& folder, const VirtualDisplay& display,
                                  std::vector<std::string> options, EnvChanges more = {}) {
  std::filesystem::create_directories(folder.path() / "run");
  writeFile(folder.path() / "draws.bin", fileText(MIRRABEL_SOURCE_DIR "/history/draw_history.bin"));
  options.insert(options.begin(), MIRRABEL_BINARY);
  options.push_back("--data");
  options.push_back((folder.path() / "draws.bin").string());
  EnvChanges env{{"DISPLAY", display.name()},
                 {"HOME", folder.path().string()},
                 {"XDG_RUNTIME_DIR", (folder.path() / "run").string()},
                 {"ASAN_OPTIONS", "detect_leaks=0"}};
  env.merge(more);
  return ChildProcess(options, env, folder.path());
}

// The 1280 x 1024 display holds the 640 x 480 screen twice over, not more.
TEST(LoweredScale, AScaleLargerThanTheDisplayIsLoweredWithOneLineSayingSo) {
  if (!onPath("Xvfb")) GTEST_SKIP() << "needs Xvfb";
  TempFolder folder;
  VirtualDisplay display(folder.path());
  if (!display.ready()) GTEST_SKIP() << "no free display for Xvfb";
  ChildProcess program = windowOnShippedDraws(folder, display, {"--scale", "5"});
  const std::string said =
      "mirrabel: --scale 5 is larger than the display; the window is shown at scale 2\n";
  EXPECT_TRUE(waitFor([&] { return program.err().find(said) != std::string::npos; }, 10s))
      << program.err();
  program.terminate(5s);
  EXPECT_EQ(program.err(), said);
}

TEST(WindowAsOf, AWindowStartedAsOfADrawNamesItInItsCaption) {
  if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
  TempFolder folder;
  VirtualDisplay display(folder.path());
  if (!display.ready()) GTEST_SKIP() << "no free display for Xvfb";
  ChildProcess program = windowOnShippedDraws(folder, display, {"--as-of", "950"});
  const bool found = waitFor(
      [&] {
        const Finished search = runToEnd(
            {"xdotool", "search", "--onlyvisible", "--name",
             "^Quorvane 'Mirrabel' Analyzer - as of Saturday May 11, 1996 [(]draw 950[)]$"},
            {{"DISPLAY", display.name()}}, folder.path(), 5s);
        return search.exitCode == 0 && !search.out.empty();
      },
      10s);
  EXPECT_TRUE(found) << program.err();
  program.terminate(5s);
}

// Without a window manager the X server's stacking order is the one the
// programs asked for: `xwininfo -children` lists the top-most window first.
std::optional<std::string> topWindow(const VirtualDisplay& display, const fs::path& folder) {
  const Finished tree =
      runToEnd({"xwininfo", "-root", "-children"}, {{"DISPLAY", display.name()}}, folder, 5s);
  std::istringstream lines(tree.out);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("\"Quorvane 'Mirrabel' Analyzer\"") == std::string::npos) continue;
    const std::size_t id = line.find("0x");
    if (id != std::string::npos) return std::to_string(std::stoul(line.substr(id), nullptr, 16));
  }
  return std::nullopt;
}

// Two windows on two history files, the second over the first; a start on the
// first file brings that window to the front, says so and ends at once.
TEST(SecondStart, BringsTheFirstWindowOnItsHistoryFileToTheFront) {
  if (!onPath("Xvfb") || !onPath("xdotool") || !onPath("xwininfo"))
    GTEST_SKIP() << "needs Xvfb, xdotool and xwininfo";
  TempFolder folder;
  VirtualDisplay display(folder.path());
  if (!display.ready()) GTEST_SKIP() << "no free display for Xvfb";
  fs::create_directories(folder.path() / "run");
  const EnvChanges env{{"DISPLAY", display.name()},
                       {"HOME", folder.path().string()},
                       {"XDG_RUNTIME_DIR", (folder.path() / "run").string()},
                       {"ASAN_OPTIONS", "detect_leaks=0"}};
  const std::string shipped = fileText(MIRRABEL_SOURCE_DIR "/history/draw_history.bin");
  writeFile(folder.path() / "first.bin", shipped);
  writeFile(folder.path() / "second.bin", shipped);
  auto windowOf = [&](ChildProcess& program) {
    std::string window;
    waitFor(
        [&] {
          const Finished found = runToEnd({"xdotool", "search", "--onlyvisible", "--pid",
                                           std::to_string(program.pid()), "--name", "Mirrabel"},
                                          {{"DISPLAY", display.name()}}, folder.path(), 5s);
          window = found.out.substr(0, found.out.find('\n'));
          return !window.empty();
        },
        10s);
    return window;
  };
  ChildProcess first({MIRRABEL_BINARY, "--scale", "1", "--data", "first.bin"}, env, folder.path());
  const std::string firstWindow = windowOf(first);
  ASSERT_FALSE(firstWindow.empty()) << first.err();
  ChildProcess second({MIRRABEL_BINARY, "--scale", "1", "--data", "second.bin"}, env,
                      folder.path());
  const std::string secondWindow = windowOf(second);
  ASSERT_FALSE(secondWindow.empty()) << second.err();
  EXPECT_TRUE(waitFor([&] { return topWindow(display, folder.path()) == secondWindow; }, 5s));

  const Finished again =
      runToEnd({MIRRABEL_BINARY, "--data", "first.bin"}, env, folder.path(), 10s);
  EXPECT_EQ(again.exitCode, 0);
  EXPECT_EQ(again.err, "mirrabel: the analyzer's window (process " + std::to_string(first.pid()) +
                           ") is already open on 'first.bin'; it was brought to the front\n");
  EXPECT_TRUE(waitFor([&] { return topWindow(display, folder.path()) == firstWindow; }, 5s))
      << topWindow(display, folder.path()).value_or("none") << " is on top, not " << firstWindow;
  EXPECT_TRUE(first.isRunning());
  EXPECT_TRUE(second.isRunning());
  first.terminate(5s);
  second.terminate(5s);
}

// The test's stand-in for the speech service's library, found in place of the
// real one through the loader's path, writes each text it is given as a line.
TEST(SpokenWindow, SpeaksTheScreensAndTheFocusThroughTheSpeechService) {
  if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
  TempFolder folder;
  VirtualDisplay display(folder.path());
  if (!display.ready()) GTEST_SKIP() << "no free display for Xvfb";
  const fs::path log = folder.path() / "spoken.txt";
  ChildProcess program = windowOnShippedDraws(folder, display, {"--speak"},
                                              {{"LD_LIBRARY_PATH", MIRRABEL_FAKE_SPEECH_DIR},
                                               {"MIRRABEL_TEST_SPEECH_LOG", log.string()},
                                               {"MIRRABEL_TEST_SPEECH_REFUSE", std::nullopt}});
  const std::string opening =
      "Quorvane 'Mirrabel' Analyzer 1014 draws, the newest on Saturday December 21, 1996. "
      "Frequency Analyses\n";
  ASSERT_TRUE(waitFor([&] { return fileText(log) == opening; }, 10s))
      << fileText(log) << program.err();
  auto key = [&](const std::string& name) {
    runToEnd({"xdotool", "key", name}, {{"DISPLAY", display.name()}}, folder.path(), 5s);
  };
  // The window may take keys only some time after it speaks.
  EXPECT_TRUE(waitFor(
      [&] {
        if (fileText(log) == opening) key("Tab");
        return waitFor([&] { return fileText(log) != opening; }, 500ms);
      },
      10s));
  // Its screen: the caption, the figures, the focused button.
  key("Return");
  EXPECT_TRUE(waitFor([&] { return fileText(log).ends_with(" Number DOWN\n"); }, 5s))
      << fileText(log);
  const std::string after = fileText(log).substr(opening.size());
  EXPECT_TRUE(after.starts_with("Regression Analyses\nRegression Analyzer ")) << after;
  EXPECT_EQ(std::count(after.begin(), after.end(), '\n'), 2) << after;
  key("ctrl+q");
  EXPECT_EQ(program.wait(5s), 0) << program.err();
  EXPECT_EQ(program.err(), "");
}

// Without the library the window opens all the same, after one line saying
// why it cannot speak; the run ends with code 1, as speech was asked for.
TEST(SpokenWindow, WithoutTheSpeechServiceSaysWhyInOneLineAndGoesOn) {
  if (!onPath("Xvfb") || !onPath("xdotool")) GTEST_SKIP() << "needs Xvfb and xdotool";
  if (void* library = ::dlopen("libspeechd.so.2", RTLD_NOW | RTLD_LOCAL)) {
    ::dlclose(library);
    GTEST_SKIP() << "the speech service's library is installed here";
  }
  TempFolder folder;
  VirtualDisplay display(folder.path());
  if (!display.ready()) GTEST_SKIP() << "no free display for Xvfb";
  ChildProcess program =
      windowOnShippedDraws(folder, display, {"--speak"}, {{"LD_LIBRARY_PATH", std::nullopt}});
  const std::string said =
      "mirrabel: cannot speak: libspeechd.so.2: cannot open shared object file: No such file or "
      "directory (the package speech-dispatcher brings it); the program goes on without "
      "speech\n";
  EXPECT_TRUE(waitFor([&] { return program.err() == said; }, 10s)) << program.err();
  const bool shown = waitFor(
      [&] {
        const Finished search = runToEnd(
            {"xdotool", "search", "--onlyvisible", "--name", "^Quorvane 'Mirrabel' Analyzer$"},
            {{"DISPLAY", display.name()}}, folder.path(), 5s);
        return search.exitCode == 0 && !search.out.empty();
      },
      10s);
  EXPECT_TRUE(shown) << program.err();
  runToEnd({"xdotool", "key", "ctrl+q"}, {{"DISPLAY", display.name()}}, folder.path(), 5s);
  EXPECT_EQ(program.wait(5s), 1);
  EXPECT_EQ(program.err(), said);
}

INSTANTIATE_TEST_SUITE_P(Scales, RealWindow, ::testing::Values(1, 2));

}  // namespace
}  // namespace mirrabel::testing
