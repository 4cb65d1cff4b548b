/*
 * Works out where a navigation command moves the selection, without touching any state. Both
 * public functions try the shared short steps first and then the commands that they handle
 * themselves. An empty result means the command is not one of theirs.
 */
#include "shell/DateNavigation.h"

#include <algorithm>

#include "history/TwoYearTable.h"

namespace mirrabel {

namespace {

constexpr int kOneBack = 1021;
constexpr int kOneAhead = 1022;
constexpr int kEightBack = 1023;
constexpr int kEightAhead = 1024;
constexpr int kFirstDraw = 1025;
constexpr int kLastDraw = 1026;

// Items 301..304 and 401..404 step by these draws.
constexpr int kMenuStep[] = {100, 200, 500, 1000};

// Stops at 1 or upper instead of wrapping: eight back from 5 gives max(-3, 1) = 1.
std::optional<int> stepBy(int command, int current, int upper) {
  switch (command) {
    case kOneBack:
      return std::max(current - 1, 1);
    case kOneAhead:
      return std::min(current + 1, upper);
    case kEightBack:
      return std::max(current - 8, 1);
    case kEightAhead:
      return std::min(current + 8, upper);
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<int> navigateSelectedDraw(int command, int current, int lastDrawIndex) {
  if (auto stepped = stepBy(command, current, lastDrawIndex)) return stepped;
  if (command == kFirstDraw) return 1;
  if (command == kLastDraw) return lastDrawIndex;
  // The last digit picks the step: 302 uses kMenuStep[1], 200 draws, so from 150 it stops at 1.
  if (command >= 301 && command <= 304) return std::max(current - kMenuStep[command - 301], 1);
  if (command >= 401 && command <= 404) {
    return std::min(current + kMenuStep[command - 401], lastDrawIndex);
  }
  return std::nullopt;
}

std::optional<int> navigateEntryRow(int command, int current) {
  // The upper limit is the next-draw row, so stepping ahead can go past the row that kLastDraw
  // picks.
  if (auto stepped = stepBy(command, current, kNextDrawRow)) return stepped;
  // The newest stored draw, not the next one.
  if (command == kLastDraw) return kTableRows;
  return std::nullopt;
}

}  // namespace mirrabel
