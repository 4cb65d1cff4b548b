/*
 * Forwards each input to the free function that carries it out, passing along the one shared
 * state, services and window system. Methods that hold a Running share a counter, so nested inputs
 * reach the narrator as one, after the outermost has finished its changes.
 */
#include "app/Handlers.h"

#include <utility>

#include "app/AsOfSteps.h"
#include "app/ChanceSwitch.h"
#include "app/CommandTable.h"
#include "app/QuitQuestion.h"
#include "app/ScreenTable.h"
#include "app/Shortcuts.h"
#include "app/SpeechSwitch.h"
#include "app/TicketHandlers.h"
#include "core/AsOf.h"

namespace mirrabel {

Handlers::Handlers(AppState& state, ProgramServices services, ui::WindowSystem& system)
    : state_(state), services_(std::move(services)), system_(system) {}

// The suffix is worked out from the state at each call, so a caption fetched earlier does not
// follow a later change.
std::string Handlers::captionOf(ScreenMode mode) const {
  return std::string(screenRow(mode).caption) + asOfCaptionSuffix(state_);
}

const ui::MenuResource& Handlers::menuOf(ScreenMode mode) const {
  // The qualification is needed: inside the class a plain menuOf finds this member, which hides
  // the namespace's function.
  return mirrabel::menuOf(screenRow(mode));
}

namespace {

// Counts a handler running while it lives; the last to end tells the spoken
// screens.
class Running {
 public:
  Running(int& running, Handlers& handlers) : running_(running), handlers_(handlers) { ++running_; }
  Running(const Running&) = delete;
  Running& operator=(const Running&) = delete;
  ~Running() {
    // With one handler run inside another the count goes 1, 2, 1, 0, and only the step to 0
    // reports.
    if (--running_ == 0) {
      handlers_.services().narrator.inputHandled(handlers_.state(), handlers_.system(),
                                                 handlers_.services().speech);
    }
  }

 private:
  int& running_;
  Handlers& handlers_;
};

}  // namespace

bool Handlers::command(int command, ProgramWindow& window) {
  // Must be a named local: an unnamed temporary would be destroyed, and report, before the
  // dispatch below.
  const Running running(running_, *this);
  return dispatchWindowCommand(command, window, *this);
}

bool Handlers::shortcutKey(ui::Key key) {
  const Running running(running_, *this);
  return handleShortcutKey(key, *this);
}

Result<void> Handlers::showAsOf(DrawIndex n) {
  const Running running(running_, *this);
  return mirrabel::showAsOf(state_, system_, n);
}

void Handlers::showChance(bool shown) {
  const Running running(running_, *this);
  mirrabel::showChance(state_, system_, shown);
}

Result<void> Handlers::chooseTicket(const std::string& name) {
  return mirrabel::chooseTicket(state_, system_, name);
}

bool Handlers::quit() {
  const Running running(running_, *this);
  return quitOrAskFirst(state_, system_);
}

Result<void> Handlers::speak(bool on, SpeechChange change) {
  // The narrator runs after the switch, so it is handed speech as the switch left it.
  const Running running(running_, *this);
  return switchSpeech(*this, on, change);
}

void Handlers::focusMoved(const std::string& focusText) {
  services_.speech.say({focusText});
}

}  // namespace mirrabel
