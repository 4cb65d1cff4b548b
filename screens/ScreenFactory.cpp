/*
 * Opens the screen that belongs to a mode. A constant table pairs modes with function pointers,
 * and openScreen walks it until the mode matches, then calls that entry's function. The functions
 * are instances of two small templates, which give screens of different types one common
 * signature.
 */
#include "screens/ScreenFactory.h"

#include "screens/BacktestScreen.h"
#include "screens/ConjunctionAnalyzerScreen.h"
#include "screens/DateSelectionScreen.h"
#include "screens/DrawEntryScreen.h"
#include "screens/FrequencyAnalyzerScreen.h"
#include "screens/FrequencyChartScreen.h"
#include "screens/OverdueChartScreen.h"
#include "screens/PatternsScreen.h"
#include "screens/RandomNumbersScreen.h"
#include "screens/RegressionAnalyzerScreen.h"
#include "screens/SkippingHabitScreen.h"
#include "screens/TrendGraphScreen.h"

namespace mirrabel {

namespace {

using enum ScreenMode;

using ScreenOpener = void (*)(ui::WindowSystem& system, AppState& state, ui::Window& parent);

// Drops the result of system.open, since ScreenOpener returns nothing.
template <class Screen>
void open(ui::WindowSystem& system, AppState& state, ui::Window& parent) {
  system.open<Screen>(state, parent);
}

// The three date modes share one screen type. The mode is a template argument because a plain
// function pointer has no room to carry it along.
template <ScreenMode dateMode>
void openDates(ui::WindowSystem& system, AppState& state, ui::Window& parent) {
  system.open<DateSelectionScreen>(state, parent, dateMode);
}

struct ScreenOfMode {
  ScreenMode mode;
  ScreenOpener open;
};

// The one place that knows which screen type each mode shows.
constexpr ScreenOfMode kScreens[] = {
    {FrequencyAnalyzer, open<FrequencyAnalyzerScreen>},
    {RegressionAnalyzer, open<RegressionAnalyzerScreen>},
    {ConjunctionAnalyzer, open<ConjunctionAnalyzerScreen>},
    {OverdueChart, open<OverdueChartScreen>},
    {FrequencyChartDates, openDates<FrequencyChartDates>},
    {Patterns, open<PatternsScreen>},
    {EntryDates, openDates<EntryDates>},
    {TrendGraphDates, openDates<TrendGraphDates>},
    {SkippingHabit, open<SkippingHabitScreen>},
    {RandomNumbers, open<RandomNumbersScreen>},
    {FrequencyChart, open<FrequencyChartScreen>},
    {TrendGraph, open<TrendGraphScreen>},
    {DrawEntry, open<DrawEntryScreen>},
    {Backtest, open<BacktestScreen>},
};

}  // namespace

// The search goes by mode, so the order of kScreens does not matter. A mode without an entry
// compiles and opens nothing, so a new screen needs its line there. This overload sets nothing in
// the state itself; the one that takes a ScreenRow sets the mode and period before it builds.
void openScreen(ui::WindowSystem& system, AppState& state, ScreenMode mode, ui::Window& parent) {
  for (const ScreenOfMode& screen : kScreens) {
    if (screen.mode == mode) {
      screen.open(system, state, parent);
      return;
    }
  }
}

}  // namespace mirrabel
