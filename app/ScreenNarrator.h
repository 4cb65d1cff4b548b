#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/Speech.h"
#include "core/AppState.h"
#include "platform/WindowSystem.h"

namespace mirrabel {

// What the program says of its screens as the user works: the handlers tell
// it after every input they took, and it says what changed since it last
// spoke. A screen that opens, or comes back as the one over it closes, is
// named by its caption, then the sentences of its figures (its row's
// sentences, app/ScreenTable.h) and its focused button; of figures that
// change on the same screen, the new sentences are said; a dialog that opens
// is read out. It remembers what it said, never what the screens show.
class ScreenNarrator {
 public:
  // Says what changed on the screen since the last time, while speech is on.
  void inputHandled(const AppState& state, const ui::WindowSystem& system, Speech& speech);
  // Says the active screen (and the open dialog) whole, after `first`: when
  // speech comes on.
  void sayScreen(const AppState& state, const ui::WindowSystem& system, Speech& speech,
                 std::vector<std::string> first = {});

 private:
  // What was said last: the windows it was said of, and the figures.
  struct Said {
    std::uint64_t screen = 0;
    std::uint64_t dialog = 0;
    std::vector<std::string> figures;
  };
  // What to say now, remembered as said.
  std::vector<std::string> changes(const AppState& state, const ui::WindowSystem& system);

  Said said_;
};

}  // namespace mirrabel
