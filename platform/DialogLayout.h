#pragma once

#include <string>
#include <vector>

#include "platform/DialogTemplate.h"
#include "platform/Geometry.h"

namespace mirrabel::ui {

// Dialog templates are in dialog units; the dialogs are drawn in the 7 x 14
// font. A dialog unit is 9/4 pixels across and 2 pixels down: at 2 pixels
// across, a dozen help texts would not fit their rectangles in 7-pixel
// characters. Each edge is converted on its own and truncated, so rectangles
// that touch in dialog units still touch in pixels. The widest template,
// 274 units, becomes 617 pixels and still fits the screen with its border.
gfx::Rect dialogUnitsToPixels(const DialogUnitRect& du);

// A text line every 9 dialog units (18 pixels), the line height the templates
// were designed for; the 14-pixel glyphs leave 4 pixels between lines.
inline constexpr int kDialogLinePitchPx = 18;
// The icon is drawn at its natural size, centred in its rectangle.
inline constexpr int kDialogIconSizePx = 32;

struct DialogTextLine {
  gfx::Point at;  // top-left corner of the first character
  std::string text;
};

// One control placed in pixels of the dialog's client area.
struct DialogControlLayout {
  DialogControl::Kind kind = DialogControl::Kind::Text;
  int id = -1;
  std::string text;  // the text, the button label, or the icon's resource name
  // Texts, buttons and frames: the converted rectangle, cut to the client
  // area (DIALOG_3 and DIALOG_5 give a text a few units more than the dialog
  // is wide; wrapping to what is visible keeps every word on the dialog).
  // Icons: the square that the icon covers.
  gfx::Rect rect;
  // Texts only: the words wrapped into lines, left-aligned or centred.
  std::vector<DialogTextLine> lines;
};

struct DialogLayout {
  // The client area, relative to the owner's client origin.
  gfx::Rect client;
  std::vector<DialogControlLayout> controls;  // in template order
};

DialogLayout layoutDialog(const DialogTemplate& dialog);

// Greedy word wrap: as many whole words a line as fit in `widthPx` at 7
// pixels a character, one blank between words. A word wider than the line
// stands alone on its line.
std::vector<std::string> wrapWords(const std::string& text, int widthPx);

// What the window layer draws around a dialog's client area.
struct DialogFrameMetrics {
  int border = 0;         // on every side
  int captionHeight = 0;  // between the top border and the client area
};

// The dialog's whole window on the screen: its client area placed relative to
// the owner's client origin (screen pixels), grown by the frame, then moved
// as little as needed to lie inside `screen`.
gfx::Rect dialogFrameOnScreen(const DialogLayout& layout, gfx::Point ownerClientOnScreen,
                              const DialogFrameMetrics& frame, const gfx::Rect& screen);

}  // namespace mirrabel::ui
