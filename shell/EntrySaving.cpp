#include "shell/EntrySaving.h"

#include <string>

#include "history/HistoryFile.h"
#include "history/TwoYearTable.h"
#include "shell/Dialogs.h"
#include "shell/ShellWindow.h"

namespace mirrabel {

void saveEnteredDraw(CommandContext& context, const EntryDraft& draft) {
  AppState& state = context.state;
  if (const Result<void> saved = saveEntryDraft(state.store, state.entryRow, draft); !saved) {
    openMessageDialog(context.system, context.window, "Draw Not Saved", saved.error().message());
    return;
  }
  // A new draw now stands in the newest row; show it, not the next empty one.
  if (state.entryRow == kNextDrawRow) state.entryRow = kTableRows;

  const Result<void> written = saveHistoryFile(state.historyFile, state.store.history());

  // Leaves the entry screen as "Exit without Saving" does.
  dispatchCommand(1012, context);
  if (!written) {
    ui::Window* dateScreen = context.system.activeScreen();
    openMessageDialog(context.system, *dateScreen, "Draw Not Written to Disk",
                      "The draw is saved for this session only: " + written.error().message());
  }
}

}  // namespace mirrabel
