/*
 * Turns a dialog template into a window. The layout is computed once, at construction; it gives
 * the window its frame and its buttons and later serves painting and texts(). A command that ends
 * the dialog closes it first and is then passed to the handler.
 */
#include "platform/Dialog.h"

#include <utility>

#include "platform/WindowLook.h"

namespace mirrabel::ui {

namespace {

Rect frameFor(const Window& owner, const DialogLayout& layout) {
  return dialogFrameOnScreen(layout, owner.clientToScreen({0, 0}),
                             {look::kDialogBorder, look::kCaptionHeight},
                             {0, 0, kScreenWidth, kScreenHeight});
}

}  // namespace

Dialog::Dialog(WindowSystem& system, Window& owner, const DialogTemplate& dialog,
               const gfx::Bitmap* icon)
    : Dialog(system, owner, dialog, layoutDialog(dialog), icon) {}

// The base Window is initialised before the members, so frameFor reads the layout before it is
// moved into layout_. From then on only layout_ may be used, as the loop below does.
Dialog::Dialog(WindowSystem& system, Window& owner, const DialogTemplate& dialog,
               DialogLayout layout, const gfx::Bitmap* icon)
    : Window(system, dialog.caption, owner, DialogFrame{frameFor(owner, layout)}),
      templateName_(dialog.name),
      layout_(std::move(layout)),
      icon_(icon) {
  for (const DialogControlLayout& control : layout_.controls) {
    if (control.kind == DialogControl::Kind::Button)
      addButton(control.id, control.text, control.rect);
  }
}

void Dialog::paint(gfx::DrawContext& dc) {
  dc.setBackgroundColor(look::kFace);
  dc.setTextColor(look::kText);
  const gfx::Pen previous = dc.selectPen(gfx::Pen{gfx::PenStyle::Solid, 1, look::kBlack});
  for (const DialogControlLayout& control : layout_.controls) {
    const Rect& r = control.rect;
    switch (control.kind) {
      case DialogControl::Kind::Text:
        for (const DialogTextLine& line : control.lines) dc.textOut(line.at, line.text);
        break;
      case DialogControl::Kind::Icon:
        if (icon_ != nullptr) dc.drawBitmap(*icon_, {r.left, r.top});
        break;
      case DialogControl::Kind::Frame:
        // The right and bottom edges lie outside the rectangle, hence the - 1. A one-pixel line
        // leaves out its end pixel, which the next line starts on, so the last line must return to
        // the first corner.
        dc.moveTo({r.left, r.top});
        dc.lineTo({r.right - 1, r.top});
        dc.lineTo({r.right - 1, r.bottom - 1});
        dc.lineTo({r.left, r.bottom - 1});
        dc.lineTo({r.left, r.top});
        break;
      case DialogControl::Kind::Button:
        break;
    }
  }
  dc.selectPen(previous);
}

std::vector<std::string> Dialog::texts() const {
  std::vector<std::string> texts;
  for (const DialogControlLayout& control : layout_.controls) {
    if (control.kind == DialogControl::Kind::Text && !control.text.empty()) {
      texts.push_back(control.text);
    }
  }
  return texts;
}

bool Dialog::onCommand(int command, const Button* source) {
  const bool ends = command == kOk || command == kCancel || (source != nullptr && button(command));
  if (ends) {
    close();
    // The handler is taken out of ended_ before it runs, so a further command, even one sent from
    // within it, cannot call it twice.
    if (ended_) std::exchange(ended_, nullptr)(command);
  }
  return ends;
}

}  // namespace mirrabel::ui
