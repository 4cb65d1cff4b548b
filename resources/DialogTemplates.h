#pragma once

#include <span>
#include <string_view>

#include "platform/DialogTemplate.h"

namespace mirrabel {

// The help dialogs DIALOG_0..DIALOG_9, DIALOG_B, DIALOG_5A, DIALOG_5B, DIALOG_7A, DIALOG_7B,
// DIALOG_8A, DIALOG_8B and the About dialog ABOUT, each with its caption.
std::span<const ui::DialogTemplate> dialogTemplates();

// Null when no template has that name.
const ui::DialogTemplate* findDialogTemplate(std::string_view name);

}  // namespace mirrabel
