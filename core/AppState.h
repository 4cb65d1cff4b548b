#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "analysis/Backtest.h"
#include "analysis/DrawDateCheck.h"
#include "analysis/RandomSet.h"
#include "core/ScreenModes.h"
#include "history/Draw.h"
#include "history/DrawStore.h"

namespace mirrabel {

class ProgramWindow;

// Runs the one command table that every window shares for a command that
// `window` received; returns whether it was taken. The table belongs to the
// window program, above the screens, so start-up hands it to the windows through here.
using CommandDispatch = bool (*)(int command, ProgramWindow& window);

// The program-wide working values: built at start-up, passed explicitly to
// every window and command handler, alive for the whole run. Nothing a screen
// computes is kept here; only what outlives a screen.
struct AppState {
  explicit AppState(DrawStore drawStore) : store(std::move(drawStore)) {}

  // The draws and the two-year table; ringHead, ringLaps and lastDrawIndex
  // are read from it.
  DrawStore store;

  ScreenMode screenMode = ScreenMode::Main;
  std::int16_t testedNumber = 1;
  // 0 until a period screen sets it.
  std::int16_t selectedPeriod = 0;
  // The draw chosen on the frequency-chart and trend-graph date screens.
  DrawIndex selectedDraw = 0;
  // The two-year table row chosen on the entry date screen.
  int entryRow = 0;
  // Six numbers, as drawn; the generator screen's paint sorts them in place.
  RandomSet randomSet{};
  // The draws the Backtest screen scores, and the time of day its random
  // picks were seeded with when it opened.
  BacktestReach backtestReach = BacktestReach::AllDraws;
  TimeOfDay backtestSeed{};
  // Composed by a date-selection screen's refresh, read by its second screen.
  std::string selectedDateText;
  std::string selectedDateLabel;

  // Read to seed the generator before every random set.
  TimeOfDayClock clock;
  // Read when the entry screen opens on the next draw, to check its date.
  DateClock today = localToday;

  // Where a saved draw is written.
  std::filesystem::path historyFile;

  // Told the message of every failure the program shows in a dialog (a draw
  // not saved), so that a script run reports it as a failure of its line;
  // empty when nobody listens.
  std::function<void(const std::string& message)> failureShown;

  // Null until start-up sets it: a command then does nothing.
  CommandDispatch dispatchCommand = nullptr;
  // Every window of the program built and not yet destroyed, oldest first;
  // each adds itself when built and leaves when destroyed.
  std::vector<ProgramWindow*> windows;
};

}  // namespace mirrabel
