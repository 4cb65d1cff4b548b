#include "history/HistoryView.h"

#include <algorithm>
#include <cstdint>

namespace mirrabel {

HistoryView::HistoryView(const DrawHistory& history, DrawIndex last)
    : history_(&history), last_(last), table_(TwoYearTable::endingAt(history, last)) {}

DrawHistory historyUpTo(const DrawHistory& history, DrawIndex last) {
  DrawHistory cut;
  cut.keptBytes = history.keptBytes;
  cut.archive.assign(history.archive.begin(), history.archive.begin() + last);
  cut.ringLaps = static_cast<std::uint8_t>((last - 1) / kRingSlots);
  cut.ringHead = static_cast<std::uint8_t>((last - 1) % kRingSlots + 1);
  // Draw n sits in slot (n - 1) mod 208 + 1; slots after the newest draw of
  // the first lap stay empty.
  for (DrawIndex n = std::max(1, last - kRingSlots + 1); n <= last; ++n) {
    cut.ringSlot((n - 1) % kRingSlots + 1) = history.draw(n);
  }
  return cut;
}

}  // namespace mirrabel
