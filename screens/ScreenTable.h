#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/AppState.h"
#include "core/ScreenModes.h"
#include "platform/Window.h"
#include "platform/WindowSystem.h"

namespace mirrabel {

// Commands first..last.
struct CommandRange {
  int first;
  int last;
  constexpr bool contains(int command) const { return command >= first && command <= last; }
};

// How a screen shows a changed tested number or period: its chart area is
// marked for a repaint, or its whole client area (the trend graph, whose line
// of a number drawn very often or never runs outside the chart area, above
// and below the buttons, where a piece of the old line would stay), or its
// internal refresh command redraws it at once.
enum class SelectionRefresh { ChartArea, WholeClient, RefreshCommand };

class ProgramWindow;

using ScreenOpener = ProgramWindow& (*)(ui::WindowSystem& system, AppState& state,
                                        ui::Window& parent);
using OpeningValues = void (*)(AppState& state);

// Everything the program knows about one screen mode. Adding a screen is one
// row of the table plus the screen's own files.
struct ScreenRow {
  ScreenMode mode;
  std::string_view caption;
  std::string_view menu;  // menu resource name
  ScreenOpener open;      // builds the screen; null for the main window, built at start-up
  int openedBy;           // command that opens it; 0 for the main window
  std::optional<ScreenMode> liesOver;  // none for the main window
  int closedBy;                        // command that closes it
  int helpItem;  // its own help item in its menu; 0 for the main window, which has them all
  // Its items greyed while a screen lies over it.
  std::span<const CommandRange> greyedWhileCovered = {};
  int refreshCommand = 0;  // the internal refresh command it draws; 0 for none
  SelectionRefresh afterNumberStep = SelectionRefresh::ChartArea;  // Number UP and DOWN
  SelectionRefresh afterChoice = SelectionRefresh::ChartArea;      // Number to Test, Time Period
  std::int16_t openingPeriod = 0;               // selectedPeriod when it opens; 0 keeps it
  OpeningValues opening = nullptr;              // sets its other starting values
  DateSelection selects = DateSelection::None;  // what its date steps move
  // It changes the stored draws, which a view cut at an earlier draw must
  // never do: it does not open while the as-of draw is below the newest.
  bool needsEveryDraw = false;
  // Commands of its own beyond its exit, its refresh and the openers of the
  // screens over it: the date steps, the generator, the save.
  std::span<const CommandRange> answers = {};
};

// The row of `mode`.
const ScreenRow& screenRow(ScreenMode mode);

// The row of the screen that `command` opens over a screen of `mode`, or null.
const ScreenRow* rowOpenedFrom(ScreenMode mode, int command);

// Opens the screen of `row` over `parent`: makes its mode the ScreenMode,
// sets its opening period and starting values, then builds and shows it.
ProgramWindow& openScreen(ui::WindowSystem& system, AppState& state, const ScreenRow& row,
                          ui::Window& parent);

}  // namespace mirrabel
