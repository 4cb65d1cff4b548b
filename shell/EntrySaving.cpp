#include "shell/EntrySaving.h"

#include <string>

#include "history/HistoryFile.h"
#include "history/TwoYearTable.h"
#include "screens/ShellWindow.h"
#include "shell/Dialogs.h"
#include "shell/core/CommandIds.h"

namespace mirrabel {

void saveEnteredDraw(CommandContext& context, const EntryDraft& draft) {
  AppState& state = context.state;
  const std::string refused = saveEntryDraft(state.store, state.entryRow, draft);
  if (!refused.empty()) {
    openMessageDialog(context.system, context.window, "Draw Not Saved", refused);
    return;
  }
  // A new draw now stands in the newest row; show it, not the next empty one.
  if (state.entryRow == kNextDrawRow) state.entryRow = kTableRows;

  const std::string unwritten = saveHistoryFile(state.historyFile, state.store.history());

  // Leaves the entry screen as "Exit without Saving" does.
  dispatchCommand(cmd::kExitSecondScreen, context);
  if (!unwritten.empty()) {
    ui::Window* dateScreen = context.system.activeScreen();
    openMessageDialog(context.system, *dateScreen, "Draw Not Written to Disk",
                      "The draw is saved for this session only: " + unwritten);
  }
}

}  // namespace mirrabel
