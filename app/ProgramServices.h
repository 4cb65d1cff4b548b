#pragma once

#include <functional>
#include <string>

#include "analysis/DrawDateCheck.h"
#include "analysis/RandomSet.h"
#include "app/ScreenNarrator.h"
#include "app/Speech.h"
#include "base/Result.h"

namespace mirrabel {

// What the handlers use besides the working values: the clocks, who listens
// to failures, and the spoken screens. Views never see it, so a paint cannot
// read the time or speak.
struct ProgramServices {
  // Read to seed the generator before every random set, and the Backtest
  // screen's random picks when it opens.
  TimeOfDayClock clock = systemTimeOfDay;
  // Read when the entry screen opens on the next draw, to check its date.
  DateClock today = localToday;
  // Told the message of every failure the program shows in a dialog (a draw
  // not saved), and of a press the program answers by doing nothing (Save
  // with an incomplete draw), so that a script run reports it as a failure
  // of its line; empty when nobody listens.
  std::function<void(const std::string& message)> failureShown;
  // Takes, before a save, what the start could not (the lock of a history
  // file whose folder the start did not find); its error stops the save.
  std::function<Result<void>()> prepareSave;
  // The spoken screens (--speak, the main menu's Speech item, a script's
  // speech lines), and what was last said of the screen.
  Speech speech;
  ScreenNarrator narrator;
};

}  // namespace mirrabel
