#include "app/EntrySaving.h"

#include <optional>
#include <string>
#include <utility>

#include "app/Dialogs.h"
#include "core/CommandIds.h"
#include "core/SelectedDate.h"
#include "history/HistoryBackup.h"
#include "history/TwoYearTable.h"

namespace mirrabel {

void saveEnteredDraw(CommandContext& context, const EntryDraft& draft) {
  AppState& state = context.state;
  // The draw goes into a copy first: only once the file holds it does the
  // program's store change, so a failure leaves both as they were.
  DrawStore saved = state.store;
  Result<void> stored = saveEntryDraft(saved, state.entryRow, draft);
  // The draws before the save stay as the newest backup, so that a wrong
  // correction can be undone with --restore-backup.
  std::optional<Error> caveat;
  // A file this run could not read holds draws it has never seen: nothing
  // replaces it.
  if (stored && (!state.savesRefused.empty() || !state.historyOnDisk)) {
    stored = Error("the draw was not saved: " + state.savesRefused);
  }
  if (stored && context.services.prepareSave) stored = context.services.prepareSave();
  if (stored) {
    const Result<HistoryReplaced> replaced =
        saveHistoryFileKeepingBackup(state.historyFile, saved.history(), *state.historyOnDisk);
    if (replaced) {
      caveat = replaced->caveat;
    } else {
      stored = replaced.error();
    }
  }
  if (!stored) {
    openFailureDialog(context.services, context.system, context.window, "Draw Not Saved",
                      stored.error().message());
    return;
  }
  state.store = std::move(saved);
  state.storedNumbersEvidence.reset();
  // A new draw now stands in the newest row; show it, not the next empty one.
  if (state.entryRow == kNextDrawRow) state.entryRow = kTableRows;
  composeSelectedDate(state, DateSelection::EntryRow);
  // Leaves the entry screen as "Exit without Saving" does.
  dispatchCommand(cmd::kExitSecondScreen, context);
  // The file holds the draw, so the program does too; what went wrong after
  // that is said over the screen it went back to.
  if (ui::Window* screen = context.system.activeScreen(); caveat && screen != nullptr) {
    openFailureDialog(context.services, context.system, *screen, "Draw Saved", caveat->message());
  }
}

}  // namespace mirrabel
