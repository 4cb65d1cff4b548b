#include "app/Dialogs.h"

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "app/Pictures.h"
#include "app/ScreenTable.h"
#include "platform/Dialog.h"
#include "platform/DialogLayout.h"
#include "platform/DialogTemplate.h"
#include "platform/Font.h"

namespace mirrabel {

namespace {

// The message dialog's text, in dialog units: as wide as the dialog
// allows, four lines high at the least, one line (15 pixels) for each 8
// units more, and at most as many lines as keep the dialog on the screen.
constexpr ui::DialogUnitRect kMessageText{6, 6, 258, 36};
constexpr int kUnitsALine = 8;
constexpr int kMostLines = 20;

// The message as the dialog shows it: every word on a line of its own
// width, a word wider than a line (a long path) shortened in its middle.
// Lines beyond the most the screen holds end in "..." on the last one; the
// whole message is on standard error.
std::vector<std::string> messageLines(const std::string& message, int widthPx) {
  std::istringstream words(message);
  std::string fitted;
  for (std::string word; words >> word;) {
    fitted += (fitted.empty() ? "" : " ") + ui::elideMiddle(word, widthPx);
  }
  std::vector<std::string> lines = ui::wrapWords(fitted, widthPx);
  if (lines.size() > kMostLines) {
    lines.resize(kMostLines);
    std::string& last = lines.back();
    while (!last.empty() && gfx::textWidth(last + " ...") > widthPx) {
      const std::size_t blank = last.find_last_of(' ');
      last.erase(blank == std::string::npos ? 0 : blank);
    }
    last = last.empty() ? "..." : last + " ...";
  }
  return lines;
}

ui::DialogTemplate messageTemplate(const std::string& caption, const std::string& message) {
  const std::vector<std::string> lines =
      messageLines(message, ui::dialogUnitsToPixels(kMessageText).width());
  ui::DialogControl text;
  text.kind = ui::DialogControl::Kind::Text;
  for (const std::string& line : lines) text.text += (text.text.empty() ? "" : " ") + line;
  text.rect = kMessageText;
  text.rect.height =
      std::max(kMessageText.height, kUnitsALine * static_cast<int>(lines.size()) + 4);
  ui::DialogControl ok;
  ok.kind = ui::DialogControl::Kind::Button;
  ok.text = "OK";
  ok.id = ui::Dialog::kOk;
  ok.rect = {115, text.rect.y + text.rect.height + 2, 40, 18};
  ui::DialogTemplate dialog;
  dialog.name = "MESSAGE";
  dialog.caption = caption;
  dialog.rect = {4, 14, 270, ok.rect.y + ok.rect.height + 4};
  dialog.controls = {text, ok};
  return dialog;
}

}  // namespace

bool openHelpDialog(ui::WindowSystem& system, ui::Window& owner, int command) {
  const ui::DialogTemplate* dialog = helpDialogOf(command);
  // The command table tests the same lookup before it routes a help command here, so openHelp can
  // ignore this result.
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
