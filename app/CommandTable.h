#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/AppState.h"
#include "core/ScreenModes.h"
#include "platform/WindowSystem.h"
#include "screens/ProgramWindow.h"

namespace mirrabel {

// What a handler works on: the working values, the window system, and the
// window that got the command (the screen whose button or menu sent it, or
// the window a routed refresh reached).
struct CommandContext {
  AppState& state;
  ui::WindowSystem& system;
  ProgramWindow& window;
};

// A set of screen modes.
class ModeSet {
 public:
  constexpr ModeSet(std::initializer_list<ScreenMode> modes) {
    for (ScreenMode mode : modes) bits_ |= bit(mode);
  }
  static constexpr ModeSet range(ScreenMode first, ScreenMode last) {
    ModeSet set{};
    for (int mode = modeNumber(first); mode <= modeNumber(last); ++mode)
      set.bits_ |= bit(static_cast<ScreenMode>(mode));
    return set;
  }
  constexpr bool contains(ScreenMode mode) const { return (bits_ & bit(mode)) != 0; }

 private:
  static constexpr std::uint16_t bit(ScreenMode mode) {
    return static_cast<std::uint16_t>(1u << modeNumber(mode));
  }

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

// The same for the command that `window` received; start-up gives it to the
// windows as AppState::dispatchCommand. A window beneath the top-most screen
// runs no handler: it takes the commands the table knows and does nothing.
bool dispatchWindowCommand(int command, ProgramWindow& window);

}  // namespace mirrabel
