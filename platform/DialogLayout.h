#pragma once

#include <string>
#include <vector>

#include "base/Geometry.h"
#include "platform/DialogTemplate.h"
#include "platform/Font.h"

namespace mirrabel::ui {

// Dialog templates are in dialog units, which follow the font: a quarter of
// its average character width across and an eighth of its line height down
// (2 pixels each way with the screens' font). Each edge is converted on its
// own and truncated, so rectangles that touch in dialog units still touch in
// pixels.
Rect dialogUnitsToPixels(const DialogUnitRect& du);

// Wrapped lines follow each other at the font's line height, so a text of
// 9 units holds one line and one of 18 units two.
inline constexpr int kDialogLinePitchPx = gfx::kFontHeight;
// The icon is drawn at its natural size, centred in its rectangle.
inline constexpr int kDialogIconSizePx = 32;

struct DialogTextLine {
  Point at;  // top-left corner of the first character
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
  Rect rect;
  // Texts only: the words wrapped into lines, left-aligned or centred.
  std::vector<DialogTextLine> lines;
};

struct DialogLayout {
  // The client area, relative to the owner's client origin.
  Rect client;
  std::vector<DialogControlLayout> controls;  // in template order
};

DialogLayout layoutDialog(const DialogTemplate& dialog);

// Greedy word wrap: as many whole words a line as fit in `widthPx` in the
// screens' font, one blank between words. A word wider than the line
// stands alone on its line.
std::vector<std::string> wrapWords(const std::string& text, int widthPx);

// `word` cut in its middle to fit in `widthPx`, its two ends joined by
// "...", so that the start and the end of a long path (the folders it starts
// from, the file's name) stay in sight; a word that fits is left whole.
std::string elideMiddle(const std::string& word, int widthPx);

// What the window layer draws around a dialog's client area.
struct DialogFrameMetrics {
  int border = 0;         // on every side
  int captionHeight = 0;  // between the top border and the client area
};

// The dialog's whole window on the screen: its client area placed relative to
// the owner's client origin (screen pixels), grown by the frame, then moved
// as little as needed to lie inside `screen`.
Rect dialogFrameOnScreen(const DialogLayout& layout, Point ownerClientOnScreen,
                         const DialogFrameMetrics& frame, const Rect& screen);

}  // namespace mirrabel::ui
