#pragma once

#include <string>

#include "app/ProgramServices.h"
#include "platform/Window.h"
#include "platform/WindowSystem.h"

namespace mirrabel {

// Opens the help dialog of a help command (109..118, 1131, 1132, 1151, 1152,
// 1161, 1162) or the About dialog (12), owned by `owner`, the window whose
// menu issued it. Returns false for any other number.
bool openHelpDialog(ui::WindowSystem& system, ui::Window& owner, int command);

// A modal dialog with a caption, one message and "OK", for what the program
// must tell the user (a broken history file, a draw that could not be saved).
void openMessageDialog(ui::WindowSystem& system, ui::Window& owner, const std::string& caption,
                       const std::string& message);

// The same for a failure of something the user asked for; whoever listens
// through ProgramServices::failureShown is told "<caption>: <message>".
void openFailureDialog(const ProgramServices& services, ui::WindowSystem& system, ui::Window& owner,
                       const std::string& caption, const std::string& message);

// A one-line message, which begins in lower case, as a dialog's sentence.
std::string sentenceCase(std::string message);

}  // namespace mirrabel
