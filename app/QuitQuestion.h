#pragma once

#include "core/AppState.h"
#include "platform/WindowSystem.h"

namespace mirrabel {

// The program's answer to Ctrl+Q or the window's close box. With a complete
// draw on the entry screen that differs from the stored one, or a complete
// ticket on the new ticket's picker, it asks first whether to save it
// ("Save", "Discard", "Cancel") and returns false: the program then ends
// only once the answer is Save (and the save worked) or Discard. Otherwise it ends the program the
// way the user would, through every open screen's exit, and returns true.
bool quitOrAskFirst(AppState& state, ui::WindowSystem& system);

// The same question for Escape on the entry screen and the picker ("Save it
// before the screen closes?"), whose answer closes the screen or keeps it; returns true
// when there is nothing to ask and the screen may close at once.
bool leaveOrAskFirst(AppState& state, ui::WindowSystem& system);

// The question's buttons: Save is the dialog's OK, so that Enter saves;
// Escape and the close box cancel.
inline constexpr int kQuitSave = 1;
inline constexpr int kQuitCancel = 2;
inline constexpr int kQuitDiscard = 3;

}  // namespace mirrabel
