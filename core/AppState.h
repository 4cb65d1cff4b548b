#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "analysis/ChanceEnvelopes.h"
#include "analysis/DrawDateCheck.h"
#include "analysis/EntryDraft.h"
#include "analysis/RandomSet.h"
#include "base/Result.h"
#include "base/UserFile.h"
#include "core/ScreenModes.h"
#include "history/Draw.h"
#include "history/DrawStore.h"
#include "history/HistoryView.h"

namespace mirrabel {

class ProgramWindow;

// Runs the one command table that every window shares for a command that
// `window` received; returns whether it was taken. The table belongs to the
// window program, above the screens, so start-up hands it to the windows
// through here.
using CommandDispatch = bool (*)(int command, ProgramWindow& window);

// What the date steps of a date-selection screen move.
enum class DateSelection { None, SelectedDraw, EntryRow };

// The program-wide working values: built at start-up, passed explicitly to
// every window and command handler, alive for the whole run. Only command
// and input handlers change them; the screens draw from them and keep
// nothing of what they compute.
struct AppState {
  explicit AppState(DrawStore drawStore) : store(std::move(drawStore)) {}

  // The stored draws; only saving an entered draw changes them. Every
  // analysis and screen reads them through view().
  DrawStore store;

  // The draw the program is looking back from, below the newest stored one;
  // none while it shows every draw (core/AsOf.h).
  std::optional<DrawIndex> asOf;

  // Draws 1..N and the two-year table of the 208 draws ending at N: N is the
  // as-of draw, or the newest stored draw.
  HistoryView view() const {
    return HistoryView(store.history(), asOf.value_or(store.lastDrawIndex()));
  }

  ScreenMode screenMode = ScreenMode::Main;
  std::int16_t testedNumber = 1;
  // 0 until a period screen sets it.
  std::int16_t selectedPeriod = 0;
  // The draw chosen on the frequency-chart and trend-graph date screens.
  DrawIndex selectedDraw = 0;
  // Whether the screens show what chance alone would (the B key, the script
  // action "chance on|off", --chance); off, they draw as they always have.
  bool chanceShown = false;
  // The simulated chance figures: made the first time a screen shows them
  // and kept for the run, so that a paint only reads them.
  ChanceEnvelopes chanceEnvelopes;
  // The two-year table row chosen on the entry date screen.
  int entryRow = 0;
  // Six numbers, as drawn until the generator screen shows them sorted.
  RandomSet randomSet{};
  // Values of the open screen that only it reads, set by its row when it
  // opens: the command of the one chosen of its own choice buttons (the
  // Backtest screen's span), and a time of day read then (the seed of the
  // Backtest screen's random picks, the same while it stays open).
  int screenChoice = 0;
  TimeOfDay screenSeed{};
  // The selected draw's date texts, composed when the selection moves, read
  // by the screen opened over the date screen (core/SelectedDate.h).
  std::string selectedDateText;
  std::string selectedDateLabel;
  // The draw being entered while the entry screen is open; its clicks change
  // it and its save reads it.
  std::optional<EntryDraft> entryDraft;

  // Read to seed the generator before every random set.
  TimeOfDayClock clock;
  // Read when the entry screen opens on the next draw, to check its date.
  DateClock today = localToday;

  // Where a saved draw is written.
  std::filesystem::path historyFile;
  // What this run read at the history file (or last saved there): a save
  // replaces only that very file. Nothing when the file could not be read.
  std::optional<KnownUserFile> historyOnDisk;
  // Why no draw can be saved in this run (the history file could not be
  // read, the lock cannot be used), in the words a dialog shows; empty while
  // saves may go ahead.
  std::string savesRefused;
  // Takes, before a save, what the start could not (the lock of a history
  // file whose folder the start did not find); its error stops the save.
  std::function<Result<void>()> prepareSave;

  // Told the message of every failure the program shows in a dialog (a draw
  // not saved), and of a press the program answers by doing nothing (Save
  // with an incomplete draw), so that a script run reports it as a failure
  // of its line; empty when nobody listens.
  std::function<void(const std::string& message)> failureShown;

  // Null until start-up sets it: a command then does nothing.
  CommandDispatch dispatchCommand = nullptr;
};

}  // namespace mirrabel
