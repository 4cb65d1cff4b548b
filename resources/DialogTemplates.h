#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/DialogTemplate.h"

namespace mirrabel {

// The shared help dialogs DIALOG_0..DIALOG_9, DIALOG_5A, DIALOG_5B, DIALOG_7A,
// DIALOG_7B, DIALOG_8A, DIALOG_8B and the About dialog ABOUT, each with its
// caption. A screen may bring its help dialog in files of its own instead
// (its row in app/ScreenTable.cpp names it).
std::span<const ui::DialogTemplate> dialogTemplates();

// A text of a dialog, in dialog units.
ui::DialogControl dialogText(std::string words, ui::DialogUnitRect rect);
// Every dialog ends with the same OK button, 40 x 18, that closes it with id 1.
ui::DialogControl okButton(int x, int y);

// The keys of a screen, as its help dialog names them.
enum class ScreenKeys { Buttons, Dates, EntryGrid };

// `dialog` with a text that names the keys added above its OK button, which
// moves down with the dialog's bottom to make room; the words are wrapped
// as the dialog will wrap them.
ui::DialogTemplate withKeysNamed(ui::DialogTemplate dialog, ScreenKeys keys);

// Null when no shared template has that name.
const ui::DialogTemplate* findDialogTemplate(std::string_view name);

}  // namespace mirrabel
