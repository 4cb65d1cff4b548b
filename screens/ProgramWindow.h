#pragma once

#include <string>

#include "core/AppState.h"
#include "platform/MenuResource.h"
#include "platform/Window.h"
#include "platform/WindowSystem.h"

namespace mirrabel {

class EntryDraft;

// Every window of the program: the main window and every screen. They all
// answer commands through the one shared command table.
class ProgramWindow : public ui::Window {
 public:
  ProgramWindow(ui::WindowSystem& system, AppState& state, std::string caption, ui::Window* parent,
                const ui::MenuResource& menu, ui::CloseBox closeBox);
  ~ProgramWindow() override;

  AppState& state() const { return state_; }

  // The internal refresh command (cmd::kDateRefresh .. cmd::kEntryGridRefresh)
  // that this window answers, or 0.
  virtual int refreshCommand() const { return 0; }
  // Redraws the changing content over the old picture, with a drawing
  // context of its own; run for refreshCommand() and at the end of each paint.
  virtual void refresh() {}
  // The draw being entered, on the entry screen; null on every other window.
  virtual const EntryDraft* draftBeingEntered() const { return nullptr; }

 protected:
  bool onCommand(int command, const ui::Button* source) override;

 private:
  AppState& state_;
};

}  // namespace mirrabel
