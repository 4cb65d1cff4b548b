#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/driven_program.h"
#include "core/CommandIds.h"
#include "platform/Surface.h"
#include "platform/libpng/ReadPng.h"
#include "platform/png/Png.h"

namespace mirrabel::testing {
namespace {

std::string button(int id) {
  return "button " + std::to_string(id) + "\n";
}

// What opens each screen from the main window: its button, or T.
std::vector<std::string> screenOpeners() {
  std::vector<std::string> openers;
  for (int id = cmd::kFirstOpenScreen; id <= cmd::kLastOpenScreen; ++id)
    openers.push_back(button(id));
  openers.push_back("key T\n");
  return openers;
}

// A window takes the surface that a closed one gave back: every screen,
// opened after every other screen has been opened and closed, shows exactly
// the pixels it shows in a program where it is the first screen opened, and
// its picture decodes from its PNG to those pixels.
TEST(ScreenSurfaces, AScreenOnAReusedSurfaceLooksAsOnAFreshOne) {
  std::string everyOtherScreen;
  for (const std::string& opener : screenOpeners()) {
    everyOtherScreen += opener + button(cmd::kExitScreen);
  }
  for (const std::string& opener : screenOpeners()) {
    SCOPED_TRACE(opener);
    DrivenProgram fresh;
    fresh.run(opener);
    const gfx::Surface first = fresh.system().compose();

    DrivenProgram reused;
    reused.run(everyOtherScreen + opener);
    const gfx::Surface& again = reused.system().compose();
    EXPECT_TRUE(again.pixels() == first.pixels());

    const Result<gfx::Surface> decoded = gfx::readPng(gfx::encodePng(again).value());
    ASSERT_TRUE(decoded) << decoded.error().message();
    EXPECT_TRUE(decoded->pixels() == first.pixels());
  }
}

}  // namespace
}  // namespace mirrabel::testing
