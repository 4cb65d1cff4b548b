/*
 * Checks when a window is painted, how far the paint reaches, and what it leaves on the composed
 * screen and in the drawing log. The tests post commands or invalidate areas, let processPending
 * handle them, and then read the recorded events, the paint clips or single pixels. A new window
 * starts wholly invalid, so several tests call processPending once up front to use up that opening
 * paint; without it, later paints would cover the whole client area.
 */
#include <gtest/gtest.h>

#include "platform/Window.h"
#include "platform/WindowSystem.h"
#include "window_fixture.h"

namespace mirrabel::ui {
namespace {

using testing::RecordingWindow;
using testing::take;
using Events = std::vector<std::string>;

// The colour a RecordingWindow fills with until a test sets paintColor.
constexpr gfx::Color kBlue{0, 0, 255};
constexpr gfx::Color kRed{255, 0, 0};
constexpr gfx::Color kFace{192, 192, 192};

// Invalidates part of itself when told to by a command, as chartRepaint does.
class SelfInvalidating : public RecordingWindow {
 public:
  using RecordingWindow::RecordingWindow;

 protected:
  bool onCommand(int command, const Button* source) override {
    RecordingWindow::onCommand(command, source);
    // Lies wholly inside the 638 x 440 client area, so it comes back unclipped as the paint clip.
    invalidate({3, 3, 637, 394});
    return true;
  }
};

TEST(WindowPaint, PaintsWaitUntilNoOtherMessageIsQueued) {
  WindowSystem system;
  auto& main = system.open<SelfInvalidating>("Main", nullptr);
  system.postCommand(main, testing::kNumberDown);
  system.postCommand(main, testing::kNumberUp);
  EXPECT_TRUE(main.events.empty()) << "nothing is handled before processPending";
  system.processPending();
  EXPECT_EQ(take(main), (Events{testing::commandEvent(testing::kNumberDown),
                                testing::commandEvent(testing::kNumberUp), "paint"}));
  // The opening paint was still due, so the smaller areas the two commands invalidated vanish in
  // the whole client area.
  EXPECT_EQ(main.paintClips.back(), (Rect{0, 0, 638, 440}));

  system.processPending();
  EXPECT_TRUE(take(main).empty()) << "no paint without an invalid area";

  system.postCommand(main, testing::kNumberUp);
  system.processPending();
  EXPECT_EQ(take(main), (Events{testing::commandEvent(testing::kNumberUp), "paint"}));
  // With the opening paint done, the clip is just what the command invalidated.
  EXPECT_EQ(main.paintClips.back(), (Rect{3, 3, 637, 394}));
}

TEST(WindowPaint, InvalidAreasGatherIntoOnePaintClippedToTheClientArea) {
  WindowSystem system;
  auto& main = system.open<RecordingWindow>("Main", nullptr);
  system.processPending();
  take(main);

  main.invalidate({10, 10, 20, 20});
  main.invalidate({30, 5, 40, 15});
  main.invalidate({630, 430, 700, 500});
  // The gathered area is the bounding box of the three: left 10 from the first, top 5 from the
  // second, right and bottom cut from 700 and 500 to 638 and 440. It also takes in pixels that
  // none of them named.
  EXPECT_EQ(main.invalidArea(), (Rect{10, 5, 638, 440}));
  system.processPending();
  EXPECT_EQ(take(main), (Events{"paint"}));
  EXPECT_EQ(main.paintClips.back(), (Rect{10, 5, 638, 440}));
  EXPECT_TRUE(main.invalidArea().isEmpty());

  // Right and bottom are exclusive, so this area ends just short of client pixel 0,0 and nothing
  // is left after clipping.
  main.invalidate({-10, -10, 0, 0});
  system.processPending();
  EXPECT_TRUE(take(main).empty()) << "an area outside the client area asks for no paint";
}

TEST(WindowPaint, RepaintDrawsOverTheOldPixelsWithoutErasing) {
  WindowSystem system;
  auto& main = system.open<RecordingWindow>("Main", nullptr);
  system.processPending();
  // Client 15,15 lies in the area 10..20 invalidated below and 25,25 beyond it, so one repaint
  // must change the first pixel and spare the second.
  const Point inside = testing::onScreen(15, 15);
  const Point outside = testing::onScreen(25, 25);
  EXPECT_EQ(system.compose().pixel(inside.x, inside.y), kBlue);

  main.paintColor = kRed;
  main.invalidate({10, 10, 20, 20});
  system.processPending();
  const gfx::Surface& after = system.compose();
  EXPECT_EQ(after.pixel(inside.x, inside.y), kRed);
  EXPECT_EQ(after.pixel(outside.x, outside.y), kBlue) << "outside the update area";

  // The whole client area is invalid now but the paint draws nothing, so a background erase would
  // show as a lost red pixel.
  main.fillOnPaint = false;
  main.invalidate();
  system.processPending();
  EXPECT_EQ(system.compose().pixel(inside.x, inside.y), kRed)
      << "a paint that draws nothing leaves the old picture: nothing erased it";
}

TEST(WindowPaint, NewWindowStartsLightGreyInsideItsFrame) {
  WindowSystem system;
  auto& main = system.open<RecordingWindow>("Main", nullptr);
  // With the fill off, the opening paint leaves the client area as the window was created.
  main.fillOnPaint = false;
  system.processPending();
  const gfx::Surface& screen = system.compose();
  // Client 0,0 is screen 1,39, and the last client pixel is 1 + 637, 39 + 439 = 638,478, one pixel
  // inside the border.
  EXPECT_EQ(screen.pixel(1, 39), kFace);
  EXPECT_EQ(screen.pixel(638, 478), kFace);
  EXPECT_EQ(screen.pixel(0, 0), (gfx::Color{0, 0, 0})) << "border";
  EXPECT_EQ(screen.pixel(639, 479), (gfx::Color{0, 0, 0})) << "border";
  EXPECT_EQ(screen.pixel(320, 38), (gfx::Color{0, 0, 0})) << "line under the menu bar";
  EXPECT_EQ(screen.pixel(100, 2), (gfx::Color{0, 0, 128})) << "caption bar of the active window";
  EXPECT_EQ(screen.pixel(100, 30), kFace) << "menu bar";
}

TEST(WindowPaint, DrawingLogHoldsTheLastPaintAndEverythingDrawnAfterIt) {
  WindowSystem system;
  auto& main = system.open<RecordingWindow>("Main", nullptr);
  system.processPending();
  // The single entry is the fill of the opening paint.
  ASSERT_EQ(main.drawingLog().ops().size(), 1u);
  EXPECT_TRUE(std::holds_alternative<gfx::RectOp>(main.drawingLog().ops()[0]));

  {
    gfx::DrawContext dc = main.drawingContext();
    dc.textOut({5, 6}, "refresh");
  }
  ASSERT_EQ(main.drawingLog().ops().size(), 2u);
  EXPECT_EQ(std::get<gfx::TextOp>(main.drawingLog().ops()[1]).text, "refresh");

  // Even a one-pixel update starts the log afresh: the earlier fill and the text are gone, and the
  // one entry is the new fill.
  main.invalidate({0, 0, 1, 1});
  system.processPending();
  ASSERT_EQ(main.drawingLog().ops().size(), 1u) << "a paint begins with an empty log";
}

TEST(WindowPaint, DrawingOutsideAPaintIsClippedToTheClientArea) {
  WindowSystem system;
  auto& main = system.open<RecordingWindow>("Main", nullptr);
  main.fillOnPaint = false;
  system.processPending();
  {
    gfx::DrawContext dc = main.drawingContext();
    dc.selectPen(gfx::Pen{gfx::PenStyle::Solid, 1, kRed});
    dc.selectBrush(gfx::Brush{kRed});
    // Reaches past the client area on all four sides. The border, menu bar and caption pixels
    // checked below fall inside it, for example screen 100,30 is client 99,-9, so clipping alone
    // keeps them unpainted.
    dc.rectangle({-50, -50, 700, 700});
  }
  const gfx::Surface& screen = system.compose();
  EXPECT_EQ(screen.pixel(1, 39), kRed);
  EXPECT_EQ(screen.pixel(638, 478), kRed);
  EXPECT_EQ(screen.pixel(0, 100), (gfx::Color{0, 0, 0}));
  EXPECT_EQ(screen.pixel(100, 30), kFace) << "the menu bar is not the client area";
  EXPECT_EQ(screen.pixel(100, 2), (gfx::Color{0, 0, 128}));
}

TEST(WindowPaint, CoveredWindowPaintsOnlyOnceUncovered) {
  WindowSystem system;
  // Shared by both windows, so that it shows the order of events between them.
  std::vector<std::string> journal;
  auto& main = system.open<RecordingWindow>("Main", nullptr);
  main.journal = &journal;
  system.processPending();
  auto& screen = system.open<RecordingWindow>("Screen", &main);
  screen.journal = &journal;
  screen.paintColor = kRed;
  // Main is wholly covered by the screen, so this asks for a paint that must not happen yet.
  main.invalidate();
  system.processPending();
  EXPECT_EQ(journal, (Events{"Main: paint", "Screen: paint"}));
  EXPECT_EQ(system.compose().pixel(100, 100), kRed);

  // A new colour, set while covered, tells the paint after uncovering from the pixels of the first
  // one.
  main.paintColor = gfx::Color{0, 127, 0};
  screen.close();
  system.processPending();
  EXPECT_EQ(journal, (Events{"Main: paint", "Screen: paint", "Screen: destroy", "Main: paint"}));
  EXPECT_EQ(main.paintClips.back(), (Rect{0, 0, 638, 440}));
  EXPECT_EQ(system.compose().pixel(100, 100), (gfx::Color{0, 127, 0}));
}

}  // namespace
}  // namespace mirrabel::ui
