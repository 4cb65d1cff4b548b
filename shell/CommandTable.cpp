/*
 * Routes numbered commands from buttons, menus and refresh requests to handlers through one table
 * keyed by number range and screen mode. Handlers read and change the shared AppState, then open
 * or close a window, repaint the chart area, or send a refresh command that comes back through the
 * same table. The screenMode in AppState decides what a number means, so it must stay in step with
 * the window on top. Opening a screen greys menu items of the window below, and closing it enables
 * them again.
 */
#include "shell/CommandTable.h"

#include <array>
#include <cstdint>
#include <optional>

#include "analysis/RandomSet.h"
#include "screens/DrawEntryScreen.h"
#include "shell/DateNavigation.h"
#include "shell/Dialogs.h"
#include "shell/EntrySaving.h"
#include "shell/ScreenBorder.h"
#include "shell/ScreenFactory.h"
#include "shell/ShellWindow.h"

namespace mirrabel {

namespace {

constexpr int kAbout = 12;
constexpr int kFirstMainHelp = 109;
constexpr int kLastMainHelp = 118;
constexpr int kViewSelection = 1020;
constexpr int kDateRefresh = 11115;
constexpr int kPatternsRefresh = 11116;
constexpr int kSkippingRefresh = 11117;

constexpr ScreenMode kPatternsMode = 6;
constexpr ScreenMode kEntryDatesMode = 7;
constexpr ScreenMode kSkippingMode = 9;

constexpr std::array<int, 4> kGoBackItems{301, 302, 303, 304};
constexpr std::array<int, 4> kGoForwardItems{401, 402, 403, 404};

// About and the ten help items of the main menu, greyed while a screen is open.
void enableMainMenuItems(ui::Window& mainWindow, bool enabled) {
  mainWindow.setCommandEnabled(kAbout, enabled);
  for (int command = kFirstMainHelp; command <= kLastMainHelp; ++command) {
    mainWindow.setCommandEnabled(command, enabled);
  }
}

// The Go Back and Go Forward items of a date-selection screen and its help
// item, greyed while its second screen is open; items its menu lacks are ignored.
void enableDateScreenItems(ui::Window& dateScreen, int helpItem, bool enabled) {
  for (int command : kGoBackItems) dateScreen.setCommandEnabled(command, enabled);
  for (int command : kGoForwardItems) dateScreen.setCommandEnabled(command, enabled);
  dateScreen.setCommandEnabled(helpItem, enabled);
}

// The help item of the date-selection screen of `dateMode`.
int dateScreenHelpItem(ScreenMode dateMode) {
  switch (dateMode) {
    case 5:
      return 1131;
    case 7:
      return 1151;
    // Mode 8, the remaining date-selection mode, lands here.
    default:
      return 1161;
  }
}

// Treats 1..51 as a ring: down from 1 gives 0, which becomes 51, and up from 51 gives 52, which
// becomes 1.
std::int16_t wrapNumber(int number) {
  if (number < 1) return 51;
  if (number > 51) return 1;
  return static_cast<std::int16_t>(number);
}

// The refresh a tested-number or period command asks for: the skipping table
// is always refreshed in place, the patterns screen for Number UP and DOWN,
// every other screen repaints its chart area.
void refreshAfterSelection(CommandContext& context, bool patternsRefreshes) {
  const ScreenMode mode = context.state.screenMode;
  if (mode == kSkippingMode) {
    // Sent as a command rather than called directly, so that refreshScreen can run on the window
    // that declares this refresh.
    context.system.sendCommand(kSkippingRefresh);
  } else if (mode == kPatternsMode && patternsRefreshes) {
    context.system.sendCommand(kPatternsRefresh);
  } else {
    chartRepaint(context.window);
  }
}

bool openMainScreen(CommandContext& context, int command) {
  ui::Window* mainWindow = context.system.mainWindow();
  enableMainMenuItems(*mainWindow, false);
  openScreen(context.system, context.state, modeOpenedByMainButton(command), *mainWindow);
  return true;
}

bool exitProgram(CommandContext& context, int) {
  context.system.mainWindow()->close();
  return true;
}

// A window without a parent leaves everything as it is, yet the command still counts as taken.
// Otherwise the mode is already the main one when close() runs.
bool exitScreen(CommandContext& context, int) {
  ui::Window* mainWindow = context.window.parent();
  if (mainWindow == nullptr) return true;
  enableMainMenuItems(*mainWindow, true);
  context.state.screenMode = kMainMode;
  context.window.close();
  return true;
}

bool exitSecondScreen(CommandContext& context, int) {
  ui::Window* dateScreen = context.window.parent();
  if (dateScreen == nullptr) return true;
  // Must be read before screenMode is overwritten below, since the second screen's own row names
  // the mode beneath it: 13 gives 7, whose help item is 1151.
  const ScreenMode dateMode = screenModeEntry(context.state.screenMode).liesOver;
  enableDateScreenItems(*dateScreen, dateScreenHelpItem(dateMode), true);
  context.state.screenMode = dateMode;
  context.window.close();
  return true;
}

bool openHelp(CommandContext& context, int command) {
  openHelpDialog(context.system, context.window, command);
  return true;
}

bool navigateDates(CommandContext& context, int command) {
  AppState& state = context.state;
  // Mode 7 moves entryRow, while modes 5 and 8 move selectedDraw. An empty result leaves the
  // selection alone and sends no refresh.
  if (state.screenMode == kEntryDatesMode) {
    const std::optional<int> row = navigateEntryRow(command, state.entryRow);
    if (!row) return true;
    state.entryRow = static_cast<std::int16_t>(*row);
  } else {
    const std::optional<int> draw =
        navigateSelectedDraw(command, state.selectedDraw, state.store.lastDrawIndex());
    if (!draw) return true;
    state.selectedDraw = static_cast<std::int16_t>(*draw);
  }
  // Also when the selection stayed at its limit: the screen still redraws.
  context.system.sendCommand(kDateRefresh);
  return true;
}

bool viewSelection(CommandContext& context, int) {
  // Taken before openScreen, which changes screenMode; both the help item and the second screen
  // depend on the date-selection mode. For mode 5 they are 1131 and mode 11.
  const ScreenMode dateMode = context.state.screenMode;
  enableDateScreenItems(context.window, dateScreenHelpItem(dateMode), false);
  openScreen(context.system, context.state, secondScreenOver(dateMode), context.window);
  return true;
}

bool chooseTestedNumber(CommandContext& context, int command) {
  // Commands 601..651 map to the tested numbers 1..51, so 607 selects 7.
  context.state.testedNumber = static_cast<std::int16_t>(command - 600);
  refreshAfterSelection(context, false);
  return true;
}

bool chooseMenuPeriod(CommandContext& context, int command) {
  // Commands 101..106 map to the periods 1..6.
  context.state.selectedPeriod = static_cast<std::int16_t>(command - 100);
  refreshAfterSelection(context, false);
  return true;
}

bool numberDown(CommandContext& context, int) {
  context.state.testedNumber = wrapNumber(context.state.testedNumber - 1);
  refreshAfterSelection(context, true);
  return true;
}

bool numberUp(CommandContext& context, int) {
  context.state.testedNumber = wrapNumber(context.state.testedNumber + 1);
  refreshAfterSelection(context, true);
  return true;
}

bool choosePeriodButton(CommandContext& context, int command) {
  // Commands 717..721 map to the periods 1..5, a different base from the menu's but the same
  // field.
  context.state.selectedPeriod = static_cast<std::int16_t>(command - 716);
  chartRepaint(context.window);
  return true;
}

bool newRandomSet(CommandContext& context, int) {
  // The paint that follows shows the new set.
  chartRepaint(context.window);
  context.state.randomSet = generateRandomSet(context.state.clock);
  return true;
}

// Only the window that draws this refresh takes it; any other passes it on
// to its parent.
bool refreshScreen(CommandContext& context, int command) {
  if (context.window.refreshCommand() != command) return false;
  context.window.refresh();
  return true;
}

bool saveEntry(CommandContext& context, int) {
  auto* entry = dynamic_cast<DrawEntryScreen*>(&context.window);
  // Another kind of window, or a draft that is still invalid, makes the command do nothing, though
  // it counts as taken. From here saveEnteredDraw is reached only with a draft that passed
  // entryInvalid().
  if (entry == nullptr || entry->entryDraft().entryInvalid()) return true;
  saveEnteredDraw(context, entry->entryDraft());
  return true;
}

constexpr ModeSet kAnyMode = ModeSet::range(0, 13);

// Number 1000 has two rows: it opens a screen in mode 0 and saves the entry in mode 13. Rows that
// share a number need separate modes, because dispatchCommand runs the first row that fits both.
// Handlers that subtract a base from the command rely on the ranges given here to keep their
// results in bounds.
constexpr CommandEntry kCommands[] = {
    {1000, 1009, {0}, openMainScreen},
    {1000, 1000, {13}, saveEntry},
    {1010, 1010, {0}, exitProgram},
    {1013, 1013, ModeSet::range(1, 10), exitScreen},
    {1012, 1012, ModeSet::range(11, 13), exitSecondScreen},
    {kAbout, kAbout, kAnyMode, openHelp},
    {kFirstMainHelp, kLastMainHelp, kAnyMode, openHelp},
    {1131, 1132, kAnyMode, openHelp},
    {1151, 1152, kAnyMode, openHelp},
    {1161, 1162, kAnyMode, openHelp},
    {kViewSelection, kViewSelection, {5, 7, 8}, viewSelection},
    {1021, 1026, {5, 7, 8}, navigateDates},
    {301, 304, {5, 7, 8}, navigateDates},
    {401, 404, {5, 7, 8}, navigateDates},
    {601, 651, kAnyMode, chooseTestedNumber},
    {101, 106, kAnyMode, chooseMenuPeriod},
    {1015, 1015, kAnyMode, numberDown},
    {1016, 1016, kAnyMode, numberUp},
    {717, 721, kAnyMode, choosePeriodButton},
    {1019, 1019, {10}, newRandomSet},
    {kDateRefresh, kDateRefresh, {5, 7, 8}, refreshScreen},
    {kPatternsRefresh, kPatternsRefresh, {kPatternsMode}, refreshScreen},
    {kSkippingRefresh, kSkippingRefresh, {kSkippingMode}, refreshScreen},
    {11118, 11118, {13}, refreshScreen},
};

}  // namespace

// The search goes on past a row whose number fits but whose mode does not. In mode 13, command
// 1000 passes over the first row and runs saveEntry; in mode 5 it fits neither row's modes and
// returns true without running anything; 999 fits no row and returns false.
bool dispatchCommand(int command, CommandContext& context) {
  bool known = false;
  for (const CommandEntry& entry : kCommands) {
    if (command < entry.first || command > entry.last) continue;
    known = true;
    if (entry.modes.contains(context.state.screenMode)) return entry.handler(context, command);
  }
  // A known command outside its modes is taken and does nothing.
  return known;
}

void chartRepaint(ui::Window& window) {
  window.invalidate(
      gfx::Rect{kChartArea.left, kChartArea.top, kChartArea.right, kChartArea.bottom});
}

}  // namespace mirrabel
