#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/DialogLayout.h"
#include "platform/DialogTemplate.h"
#include "platform/Surface.h"
#include "platform/Window.h"

namespace mirrabel::ui {

// A modal dialog built from a template: caption with a close box, static
// texts word-wrapped in their rectangles, an optional icon and black frame,
// and its push buttons ("OK" is id 1). Open it with WindowSystem::openDialog;
// it lies on top of the window stack, the windows beneath take no input, and
// OK, Enter, Escape or the close box end it.
class Dialog final : public Window {
 public:
  // `icon` is drawn where the template places its icon; may be null.
  Dialog(WindowSystem& system, Window& owner, const DialogTemplate& dialog,
         const gfx::Bitmap* icon);

  const std::string& templateName() const { return templateName_; }
  Window& owner() const { return *parent(); }
  // Its texts in the template's order, each whole as the template gives it.
  std::vector<std::string> texts() const;

  // The command ids that end the dialog: its buttons' and Cancel (2), which
  // Escape and the close box send.
  static constexpr int kOk = 1;
  static constexpr int kCancel = 2;

  // Told the command the dialog ended with, once it is closed: the answer of
  // a question the owner asked.
  void whenEnded(std::function<void(int command)> handler) { ended_ = std::move(handler); }

 protected:
  void paint(gfx::DrawContext& dc) override;
  bool onCommand(int command, const Button* source) override;

 private:
  Dialog(WindowSystem& system, Window& owner, const DialogTemplate& dialog, DialogLayout layout,
         const gfx::Bitmap* icon);

  std::string templateName_;
  DialogLayout layout_;
  const gfx::Bitmap* icon_;
  std::function<void(int command)> ended_;
};

}  // namespace mirrabel::ui
