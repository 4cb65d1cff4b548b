/*
 * Times composing a frame of a main window with eleven buttons in three cases: as it stands, with
 * a menu open, and invalidated before every frame. Each benchmark builds the same menu and window
 * in a window system of its own. The first two process what is pending before their loop, so they
 * time composing alone; the third does it inside the loop.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Window.h"
#include "platform/WindowSystem.h"

namespace {

using namespace mirrabel;

ui::MenuResource mainMenu() {
  ui::MenuItemResource about{"About", 0, {{"About Quorvane 'Mirrabel' Analyzer", 12, {}}}};
  ui::MenuItemResource help{"Help", 0, {}, true};
  for (int command = 109; command <= 118; ++command) {
    help.children.push_back({"Analyzer Help " + std::to_string(command), command, {}});
  }
  return {"MENUM", {about, help}};
}

// The main window's eleven buttons over a client area painted full.
class BenchWindow : public ui::Window {
 public:
  BenchWindow(ui::WindowSystem& system, const ui::MenuResource& menu)
      : Window(system, "Quorvane 'Mirrabel' Analyzer", nullptr, &menu, ui::CloseBox::Yes) {
    // The columns step 20 inward and 35 down per row: for i = 4 the left button spans 90 to 319
    // and the right one 319 to 548, so the last pair meets in the middle.
    for (int i = 0; i < 5; ++i) {
      addButton(1000 + i, "Left Column " + std::to_string(i),
                {10 + 20 * i, 260 + 35 * i, 239 + 20 * i, 295 + 35 * i});
      addButton(1005 + i, "Right Column " + std::to_string(i),
                {399 - 20 * i, 260 + 35 * i, 628 - 20 * i, 295 + 35 * i});
    }
    // Fits the gap of the first two rows: in row 1 the left button ends at 259 and the right one
    // starts at 379.
    addButton(1010, "Exit Program", {259, 260, 379, 330});
  }

 protected:
  void paint(gfx::DrawContext& dc) override {
    dc.selectBrush(gfx::Brush{gfx::Color{0, 0, 127}});
    dc.rectangle({164, 60, 476, 197});
  }
};

void BM_ComposeMainWindow(benchmark::State& state) {
  // Declared before the system, and so destroyed after it, because the window is handed the menu's
  // address.
  const ui::MenuResource menu = mainMenu();
  ui::WindowSystem system;
  system.open<BenchWindow>(menu);
  system.processPending();
  for (auto _ : state) {
    const gfx::Surface& screen = system.compose();
    benchmark::DoNotOptimize(screen.pixels().data());
  }
}
BENCHMARK(BM_ComposeMainWindow)->Unit(benchmark::kMicrosecond);

void BM_ComposeWithOpenMenu(benchmark::State& state) {
  const ui::MenuResource menu = mainMenu();
  ui::WindowSystem system;
  system.open<BenchWindow>(menu);
  // The keys go in before the loop, so opening the menu is not part of the time.
  system.keyDown(ui::Key::F10);
  system.keyDown(ui::Key::Right);
  system.keyDown(ui::Key::Down);
  system.processPending();
  for (auto _ : state) {
    const gfx::Surface& screen = system.compose();
    benchmark::DoNotOptimize(screen.pixels().data());
  }
}
BENCHMARK(BM_ComposeWithOpenMenu)->Unit(benchmark::kMicrosecond);

void BM_RepaintAndCompose(benchmark::State& state) {
  const ui::MenuResource menu = mainMenu();
  ui::WindowSystem system;
  auto& window = system.open<BenchWindow>(menu);
  for (auto _ : state) {
    window.invalidate();
    system.processPending();
    benchmark::DoNotOptimize(system.compose().pixels().data());
  }
}
BENCHMARK(BM_RepaintAndCompose)->Unit(benchmark::kMicrosecond);

}  // namespace
