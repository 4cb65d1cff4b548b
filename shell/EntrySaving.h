#pragma once

#include "analysis/EntryDraft.h"
#include "shell/CommandTable.h"

namespace mirrabel {

// "Save New Data and Exit" with a complete draft: the draft becomes the draw
// of entryRow in the store and in the history file, and the entry screen
// closes back to its date-selection screen, which then shows the saved draw.
// When the store refuses the draw nothing changes and a dialog says why; when
// only the file cannot be written the draw stays for this run and a dialog
// says so.
void saveEnteredDraw(CommandContext& context, const EntryDraft& draft);

}  // namespace mirrabel
