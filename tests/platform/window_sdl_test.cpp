/*
 * Tries the SDL front end against the real environment, so each test skips itself where its
 * surroundings do not fit. One test expects a quick, one-line error without a display; the other
 * shows a window, has xdotool click it from a second thread and reads a pixel back from the X
 * screen.
 */
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "platform/Window.h"
#include "platform/WindowSystem.h"
#include "platform/sdl/SdlFrontEnd.h"
#include "window_fixture.h"

namespace mirrabel::ui {
namespace {

using testing::RecordingWindow;

bool hasDisplay() {
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY");
}

std::string run(const std::string& command) {
  std::string output;
  // The deleter is pclose, which also waits for the command to end. Its exit status is dropped, so
  // a command that fails silently looks the same as one that prints nothing.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return output;
  std::array<char, 256> buffer;
  while (std::fgets(buffer.data(), buffer.size(), pipe.get()) != nullptr) output += buffer.data();
  return output;
}

TEST(WindowSdl, WithoutADisplayCreationFailsAtOnceWithOneLine) {
  if (hasDisplay()) GTEST_SKIP() << "there is a display";
  const auto start = std::chrono::steady_clock::now();
  auto result = sdl::SdlFrontEnd::create({});
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  ASSERT_FALSE(result);
  const std::string& message = result.error().message();
  EXPECT_FALSE(message.empty());
  EXPECT_EQ(message.find('\n'), std::string::npos) << message;
}

// Under Xvfb without a window manager the window sits at (0, 0), so xdotool's
// screen (100, 100) is (50, 50) of the screen scaled twice.
TEST(WindowSdl, RealWindowShowsTheScreenScaledAndTakesAClick) {
  if (!hasDisplay() || std::system("command -v xdotool >/dev/null") != 0) {
    GTEST_SKIP() << "needs an X display and xdotool";
  }
  WindowSystem system;
  auto& main = system.open<RecordingWindow>("Window Test Caption", nullptr);
  auto created = sdl::SdlFrontEnd::create({2, nullptr, {}});
  ASSERT_TRUE(created) << created.error().message();
  auto& frontEnd = **created;
  EXPECT_EQ(frontEnd.scale(), 2);
  system.processPending();
  frontEnd.present(system.compose(), main.caption());

  // The click may come before the window is mapped; send it until it arrives,
  // and give up rather than wait for ever.
  std::atomic<bool> arrived = false;
  // The thread shares only the atomic flag with the test; the windows and their events stay with
  // the main thread. It aborts the whole process because the main thread may be blocked in
  // waitForInput, where a failed expectation could not wake it.
  std::thread clicker([&] {
    for (int attempt = 0; attempt < 50 && !arrived; ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      if (!arrived) {
        // Whether xdotool managed or not, only the click's arrival counts.
        [[maybe_unused]] const int status = std::system("xdotool mousemove 100 100 click 1");
      }
    }
    if (!arrived) {
      std::fprintf(stderr, "no click reached the window in 10 seconds\n");
      std::abort();
    }
  });
  // Screen (50, 50) less the client area's origin (1, 39) gives the client position 49,11.
  while (std::find(main.events.begin(), main.events.end(), "press 49,11") == main.events.end()) {
    ASSERT_TRUE(frontEnd.waitForInput(system));
    system.processPending();
    frontEnd.present(system.compose(), main.caption());
  }
  // Has to come before the join: otherwise the thread would go on clicking and abort after its
  // last attempt.
  arrived = true;
  clicker.join();

  EXPECT_NE(run("xdotool search --name 'Window Test Caption'"), "");
  // Pixel (200, 4) of the root window is (100, 2) before scaling, within the caption bar, whose
  // colour (0, 0, 128) is written #000080.
  const std::string caption = run("import -window root -crop 1x1+200+4 -depth 8 txt:- 2>/dev/null");
  EXPECT_NE(caption.find("#000080"), std::string::npos) << "the caption bar, scaled: " << caption;
}

}  // namespace
}  // namespace mirrabel::ui
