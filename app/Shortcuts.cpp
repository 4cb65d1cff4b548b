/*
 * Turns a pressed key into a program-wide action and tells the caller whether the key was taken.
 * The chance key flips the shown state through the handlers, F12 composes the screen, writes it to
 * a file and reports the outcome in a message dialog, and Ctrl+Q asks the window system to quit.
 */
#include "app/Shortcuts.h"

#include <chrono>
#include <string>

#include "app/Dialogs.h"
#include "app/Handlers.h"
#include "app/PicturesFolder.h"
#include "app/Screenshot.h"
#include "platform/Window.h"

namespace mirrabel {

namespace {

void saveScreenPicture(ui::WindowSystem& system) {
  // Null when no screen is active; the picture is then saved with an empty caption.
  const ui::Window* active = system.activeScreen();
  const Result<std::filesystem::path> saved =
      saveScreenshot(system.compose(), active != nullptr ? active->caption() : "", picturesFolder(),
                     std::chrono::system_clock::now());
  // Over whatever is on top, a help dialog included, as it takes the keys now.
  ui::Window& owner = *system.focusWindow();
  if (saved) {
    openMessageDialog(system, owner, "Screenshot Saved",
                      "The screen was saved as " + saved->string());
  } else {
    openMessageDialog(system, owner, "Screenshot Not Saved", sentenceCase(saved.error().message()));
  }
}

// The chance key, the same on every screen.
constexpr ui::Key kChanceKey = *ui::characterKey('B');

}  // namespace

bool handleShortcutKey(ui::Key key, Handlers& handlers) {
  ui::WindowSystem& system = handlers.system();
  if (key == kChanceKey) {
    handlers.showChance(!handlers.state().chanceShown);
    return true;
  }
  switch (key) {
    case ui::Key::F12:
      // saveScreenPicture dereferences focusWindow() as the owner of its dialog, so without one
      // nothing is saved, though the key still counts as taken.
      if (system.focusWindow() != nullptr) saveScreenPicture(system);
      return true;
    case ui::Key::CtrlQ:
      system.quit();
      return true;
    default:
      return false;
  }
}

}  // namespace mirrabel
