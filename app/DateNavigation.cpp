/*
 * Works out where a date-navigation command moves the selection and leaves storing the result to
 * the caller. Both functions try the shared steps of one and eight draws first, then the commands
 * of their own screen. An empty result means the command is not offered, while a step stopped at a
 * limit still gives a value, so navigateDates redraws.
 */
#include "app/DateNavigation.h"

#include <algorithm>

#include "core/CommandIds.h"
#include "history/TwoYearTable.h"

namespace mirrabel {

namespace {

// The Go Back and Go Forward items step by these draws, in their order.
constexpr int kMenuStep[] = {100, 200, 500, 1000};

std::optional<int> stepBy(int command, int current, int upper) {
  switch (command) {
    case cmd::kOneDrawBack:
      return std::max(current - 1, 1);
    case cmd::kOneDrawAhead:
      return std::min(current + 1, upper);
    case cmd::kEightDrawsBack:
      return std::max(current - 8, 1);
    case cmd::kEightDrawsAhead:
      return std::min(current + 8, upper);
    default:
      return std::nullopt;
  }
}

}  // namespace

std::optional<DrawIndex> navigateSelectedDraw(int command, DrawIndex current,
                                              DrawIndex lastDrawIndex) {
  if (auto stepped = stepBy(command, current, lastDrawIndex)) return stepped;
  if (command == cmd::kFirstEnteredDraw) return 1;
  if (command == cmd::kLastEnteredDraw) return lastDrawIndex;
  // The offset from the first id indexes kMenuStep, so the ids must run consecutively in its
  // order. From draw 150 the second item gives 150 - 200 = -50, raised to 1.
  if (command >= cmd::kFirstGoBack && command <= cmd::kLastGoBack) {
    return std::max(current - kMenuStep[command - cmd::kFirstGoBack], 1);
  }
  if (command >= cmd::kFirstGoForward && command <= cmd::kLastGoForward) {
    return std::min(current + kMenuStep[command - cmd::kFirstGoForward], lastDrawIndex);
  }
  return std::nullopt;
}

std::optional<int> navigateEntryRow(int command, int current) {
  // The upper limit is the row of the next draw, so stepping ahead can reach a row that holds no
  // stored draw yet.
  if (auto stepped = stepBy(command, current, kNextDrawRow)) return stepped;
  // The newest stored draw, not the next one.
  if (command == cmd::kLastEnteredDraw) return kTableRows;
  return std::nullopt;
}

}  // namespace mirrabel
