#include "app/Handlers.h"

#include <utility>

#include "app/AsOfSteps.h"
#include "app/ChanceSwitch.h"
#include "app/CommandTable.h"
#include "app/QuitQuestion.h"
#include "app/ScreenTable.h"
#include "app/Shortcuts.h"
#include "app/TicketHandlers.h"
#include "core/AsOf.h"

namespace mirrabel {

Handlers::Handlers(AppState& state, ProgramServices services, ui::WindowSystem& system)
    : state_(state), services_(std::move(services)), system_(system) {}

std::string Handlers::captionOf(ScreenMode mode) const {
  return std::string(screenRow(mode).caption) + asOfCaptionSuffix(state_);
}

const ui::MenuResource& Handlers::menuOf(ScreenMode mode) const {
  return mirrabel::menuOf(screenRow(mode));
}

bool Handlers::command(int command, ProgramWindow& window) {
  return dispatchWindowCommand(command, window, *this);
}

bool Handlers::shortcutKey(ui::Key key) {
  return handleShortcutKey(key, *this);
}

Result<void> Handlers::showAsOf(DrawIndex n) {
  return mirrabel::showAsOf(state_, system_, n);
}

void Handlers::showChance(bool shown) {
  mirrabel::showChance(state_, system_, shown);
}

Result<void> Handlers::chooseTicket(const std::string& name) {
  return mirrabel::chooseTicket(state_, system_, name);
}

bool Handlers::quit() {
  return quitOrAskFirst(state_, system_);
}

}  // namespace mirrabel
