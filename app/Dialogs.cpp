#include "app/Dialogs.h"

#include <cctype>

#include "app/Pictures.h"
#include "app/ScreenTable.h"
#include "platform/Dialog.h"
#include "platform/DialogTemplate.h"

namespace mirrabel {

namespace {

// Wide enough for a file path and its reason; five lines of text.
ui::DialogTemplate messageTemplate(const std::string& caption, const std::string& message) {
  ui::DialogTemplate dialog;
  dialog.name = "MESSAGE";
  dialog.caption = caption;
  dialog.rect = {4, 14, 270, 66};
  ui::DialogControl text;
  text.kind = ui::DialogControl::Kind::Text;
  text.text = message;
  text.rect = {6, 6, 258, 36};
  ui::DialogControl ok;
  ok.kind = ui::DialogControl::Kind::Button;
  ok.text = "OK";
  ok.id = ui::Dialog::kOk;
  ok.rect = {115, 44, 40, 18};
  dialog.controls = {text, ok};
  return dialog;
}

}  // namespace

bool openHelpDialog(ui::WindowSystem& system, ui::Window& owner, int command) {
  const ui::DialogTemplate* dialog = helpDialogOf(command);
  if (dialog == nullptr) return false;
  system.openDialog(owner, *dialog, &applicationIcon());
  return true;
}

void openMessageDialog(ui::WindowSystem& system, ui::Window& owner, const std::string& caption,
                       const std::string& message) {
  system.openDialog(owner, messageTemplate(caption, message));
}

void openFailureDialog(const ProgramServices& services, ui::WindowSystem& system, ui::Window& owner,
                       const std::string& caption, const std::string& message) {
  openMessageDialog(system, owner, caption, message);
  if (services.failureShown) services.failureShown(caption + ": " + message);
}

std::string sentenceCase(std::string message) {
  if (!message.empty()) {
    message.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(message.front())));
  }
  return message;
}

}  // namespace mirrabel
