#include "platform/Dialog.h"

#include <algorithm>
#include <sstream>

#include "platform/Font.h"
#include "platform/WindowLook.h"

namespace mirrabel::ui {

namespace {

// Dialog units to pixels: 2.25 pixels a unit across and 2 down give every
// text of the help dialogs room in the 7 x 14 font.
int horizontalPx(int du) { return du * 9 / 4; }
int verticalPx(int du) { return du * 2; }

gfx::Rect toPixels(const DialogUnitRect& r) {
  return {horizontalPx(r.x), verticalPx(r.y), horizontalPx(r.x + r.width),
          verticalPx(r.y + r.height)};
}

// Greedy word wrap into lines of at most `columns` characters; a word longer
// than a line stands alone on its line.
std::vector<std::string> wrapWords(const std::string& text, int columns) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word;
  std::string line;
  while (words >> word) {
    if (!line.empty() && static_cast<int>(line.size() + 1 + word.size()) > columns) {
      lines.push_back(line);
      line.clear();
    }
    line += line.empty() ? word : " " + word;
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The dialog's whole rectangle on the screen: its client area placed relative
// to the owner's, the frame around it, moved as little as needed to stay on
// the screen.
gfx::Rect dialogFrameOnScreen(const Window& owner, const DialogTemplate& dialog) {
  const gfx::Rect client = toPixels(dialog.rect);
  const gfx::Point origin = owner.clientToScreen({client.left, client.top});
  const int width = client.width() + 2 * look::kDialogBorder;
  const int height = client.height() + 2 * look::kDialogBorder + look::kCaptionHeight;
  const int left = std::clamp(origin.x - look::kDialogBorder, 0, std::max(0, kScreenWidth - width));
  const int top = std::clamp(origin.y - look::kDialogBorder - look::kCaptionHeight, 0,
                             std::max(0, kScreenHeight - height));
  return {left, top, left + width, top + height};
}

}  // namespace

Dialog::Dialog(WindowSystem& system, Window& owner, const DialogTemplate& dialog,
               const gfx::Bitmap* icon)
    : Window(system, dialog.caption, owner, DialogFrame{dialogFrameOnScreen(owner, dialog)}),
      templateName_(dialog.name),
      icon_(icon) {
  for (const DialogControl& control : dialog.controls) {
    const gfx::Rect rect = toPixels(control.rect);
    switch (control.kind) {
      case DialogControl::Kind::Text:
        texts_.push_back(
            {rect, wrapWords(control.text, std::max(1, rect.width() / gfx::kGlyphWidth)),
             control.centred});
        break;
      case DialogControl::Kind::Button:
        addButton(control.id, control.text, rect);
        break;
      case DialogControl::Kind::Icon:
        iconPositions_.push_back({rect.left, rect.top});
        break;
      case DialogControl::Kind::Frame:
        frames_.push_back(rect);
        break;
    }
  }
}

void Dialog::paint(gfx::DrawContext& dc) {
  dc.setBackgroundColor(look::kFace);
  dc.setTextColor(look::kText);
  for (const Text& text : texts_) {
    int y = text.rect.top;
    for (const std::string& line : text.lines) {
      const int width = look::textWidth(line);
      const int x = text.centred ? text.rect.left + (text.rect.width() - width) / 2 : text.rect.left;
      dc.textOut(x, y, line);
      y += gfx::kGlyphHeight;
    }
  }
  if (icon_ != nullptr) {
    for (const gfx::Point& at : iconPositions_) dc.drawBitmap(*icon_, at.x, at.y);
  }
  const gfx::Pen previous = dc.selectPen(gfx::Pen{gfx::PenStyle::Solid, 1, look::kBlack});
  for (const gfx::Rect& frame : frames_) {
    dc.moveTo(frame.left, frame.top);
    dc.lineTo(frame.right - 1, frame.top);
    dc.lineTo(frame.right - 1, frame.bottom - 1);
    dc.lineTo(frame.left, frame.bottom - 1);
    dc.lineTo(frame.left, frame.top);
  }
  dc.selectPen(previous);
}

bool Dialog::onCommand(int command, const Button* source) {
  const bool ends = command == kOk || command == kCancel || (source != nullptr && button(command));
  if (ends) close();
  return ends;
}

}  // namespace mirrabel::ui
