#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/WindowSystem.h"
#include "shell/AppState.h"
#include "shell/ScreenModes.h"

namespace mirrabel {

class ShellWindow;

// What a handler works on: the working values, the window system, and the
// window that got the command (the screen whose button or menu sent it, or
// the window a routed refresh reached).
struct CommandContext {
  AppState& state;
  ui::WindowSystem& system;
  ShellWindow& window;
};

// A set of screen modes 0..13.
class ModeSet {
 public:
  constexpr ModeSet(std::initializer_list<int> modes) {
    for (int mode : modes) bits_ |= static_cast<std::uint16_t>(1u << mode);
  }
  static constexpr ModeSet range(int first, int last) {
    ModeSet set{};
    for (int mode = first; mode <= last; ++mode)
      set.bits_ |= static_cast<std::uint16_t>(1u << mode);
    return set;
  }
  constexpr bool contains(ScreenMode mode) const {
    return mode >= 0 && mode < 16 && (bits_ >> mode & 1u) != 0;
  }

 private:
  std::uint16_t bits_ = 0;
};

// Returns false when the command should go on to the parent window: only a
// refresh that reached a window which does not draw that refresh.
using CommandHandler = bool (*)(CommandContext& context, int command);

struct CommandEntry {
  int first;  // the command numbers first..last
  int last;
  ModeSet modes;  // the modes it acts in; in any other mode it does nothing
  CommandHandler handler;
};

// Looks the command up in the one table that every window shares and runs its
// handler when the current mode is one it serves. Returns whether the command
// was taken: false for a number the table lacks, so that a command without a
// source goes on up the parent chain.
bool dispatchCommand(int command, CommandContext& context);

// Marks the chart area (3, 3)-(637, 394) of the window for repainting without
// erasing it; the button row below stays as it is.
void chartRepaint(ui::Window& window);

}  // namespace mirrabel
