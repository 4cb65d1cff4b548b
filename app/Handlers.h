#pragma once

#include <string>

#include "app/ProgramServices.h"
#include "app/SpeechSwitch.h"
#include "base/Result.h"
#include "core/AppState.h"
#include "history/Draw.h"
#include "platform/Key.h"
#include "platform/MenuResource.h"
#include "platform/WindowSystem.h"
#include "screens/ProgramWindow.h"
#include "screens/ScreenInput.h"

namespace mirrabel {

// The program's one set of handlers: every change of the working values
// goes through here, whatever input asked for it.
//
//   command()      the commands of menus and buttons, and the clicks and keys
//                  that the screens turn into commands (app/CommandTable.h)
//   shortcutKey()  the keys that mean the same on every screen: F12, Ctrl+Q, B
//   showAsOf()     the as-of draw: --as-of, a script's asof line, and the main
//                  window's Ctrl with the arrows, Home and End
//   showChance()   what chance alone would show, on or off: B, chance lines
//   chooseTicket() the ticket the My Tickets screen shows, by name: a
//                  script's ticket line
//   quit()         Ctrl+Q and the window's close box
//   speak()        the spoken screens on or off: --speak, the Speech item
//   focusMoved()   a key moved the keyboard focus: its words are spoken
//
// After each input it took, it tells the spoken screens what changed
// (app/ScreenNarrator.h).
//
// It holds the services (the clocks, the failure listener), which the views
// never see: they get the ScreenInput side, the state read only.
class Handlers final : public ScreenInput {
 public:
  Handlers(AppState& state, ProgramServices services, ui::WindowSystem& system);
  Handlers(const Handlers&) = delete;
  Handlers& operator=(const Handlers&) = delete;

  const AppState& state() const override { return state_; }
  std::string captionOf(ScreenMode mode) const override;
  const ui::MenuResource& menuOf(ScreenMode mode) const override;
  // A window beneath the top-most screen runs no handler: it takes the
  // commands the table knows and does nothing.
  bool command(int command, ProgramWindow& window) override;

  // Returns whether the key was one of them.
  bool shortcutKey(ui::Key key);
  // Refused, changing nothing, outside 1..the newest draw or while a screen
  // is open over the main window.
  [[nodiscard]] Result<void> showAsOf(DrawIndex n);
  void showChance(bool shown);
  // Refused, changing nothing, without the My Tickets screen on top or for
  // a name its book does not have.
  [[nodiscard]] Result<void> chooseTicket(const std::string& name);
  // Returns false to hold the quit back (the question whether to save a draw).
  bool quit();
  // The error says why the program cannot speak; speech then stays off.
  [[nodiscard]] Result<void> speak(bool on, SpeechChange change);
  void focusMoved(const std::string& focusText);

  AppState& values() { return state_; }
  ProgramServices& services() { return services_; }
  ui::WindowSystem& system() { return system_; }

 private:
  AppState& state_;
  ProgramServices services_;
  ui::WindowSystem& system_;
  // Handlers running now: a command may run others before it ends.
  int running_ = 0;
};

}  // namespace mirrabel
