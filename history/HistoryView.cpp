#include "history/HistoryView.h"

namespace mirrabel {

HistoryView::HistoryView(const DrawHistory& history, DrawIndex last)
    : history_(&history), last_(last), table_(TwoYearTable::endingAt(history, last)) {}

}  // namespace mirrabel
