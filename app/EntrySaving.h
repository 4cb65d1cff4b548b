#pragma once

#include "analysis/EntryDraft.h"
#include "app/CommandTable.h"

namespace mirrabel {

// "Save New Data and Exit" with a complete draft: the draft becomes the draw
// of entryRow in the store and in the history file, and the entry screen
// closes back to its date-selection screen, which then shows the saved draw.
// When the store refuses the draw or the file cannot be written, nothing
// changes (store, file, screen and draft) and a dialog over the entry screen
// says why. A file that took the draw but whose folder could not be flushed
// (or whose backups could not move on) counts as saved: the screen closes and
// a "Draw Saved" dialog over the date-selection screen says what went wrong.
void saveEnteredDraw(CommandContext& context, const EntryDraft& draft);

}  // namespace mirrabel
