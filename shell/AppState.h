#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "analysis/RandomSet.h"
#include "history/DrawStore.h"
#include "shell/ScreenModes.h"

namespace mirrabel {

// The program-wide working values: built at start-up, passed explicitly to
// every window and command handler, alive for the whole run. Nothing a screen
// computes is kept here; only what outlives a screen.
struct AppState {
  explicit AppState(DrawStore drawStore) : store(std::move(drawStore)) {}

  // The draws and the two-year table; ringHead, ringLaps and lastDrawIndex
  // are read from it.
  DrawStore store;

  ScreenMode screenMode = kMainMode;
  std::int16_t testedNumber = 1;
  // 0 until a period screen sets it.
  std::int16_t selectedPeriod = 0;
  // The draw chosen on the frequency-chart and trend-graph date screens.
  std::int16_t selectedDraw = 0;
  // The two-year table row chosen on the entry date screen.
  std::int16_t entryRow = 0;
  // Six numbers, as drawn; the generator screen's paint sorts them in place.
  RandomSet randomSet{};
  // Composed by a date-selection screen's refresh, read by its second screen.
  std::string selectedDateText;
  std::string selectedDateLabel;

  // Read to seed the generator before every random set.
  TimeOfDayClock clock;

  // Where a saved draw is written.
  std::filesystem::path historyFile;
};

}  // namespace mirrabel
