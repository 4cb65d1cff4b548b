/*
 * Converts a dialog template from dialog units to pixels and places the result on the screen.
 * layoutDialog converts each control's rectangle, cuts it to the client area, then wraps texts or
 * centres the icon within what is left. dialogFrameOnScreen adds border and caption around the
 * finished client area. Nothing is kept between calls.
 */
#include "platform/DialogLayout.h"

#include <algorithm>
#include <sstream>
#include <string_view>
#include <utility>

#include "platform/Font.h"

namespace mirrabel::ui {

namespace {

// Multiplying before dividing loses less to truncation: with an average width of 6, 3 units give
// 18 / 4 = 4 pixels, not 3 * 1 = 3.
int horizontalPx(int du) {
  return du * gfx::averageCharWidth() / 4;
}
int verticalPx(int du) {
  return du * gfx::kFontHeight / 8;
}

int textWidthPx(const std::string& text) {
  return gfx::textWidth(text);
}

std::vector<DialogTextLine> placeLines(const std::vector<std::string>& lines, const Rect& rect,
                                       bool centred) {
  std::vector<DialogTextLine> placed;
  int y = rect.top;
  for (const std::string& line : lines) {
    const int x = centred ? rect.left + (rect.width() - textWidthPx(line)) / 2 : rect.left;
    placed.push_back({{x, y}, line});
    y += kDialogLinePitchPx;
  }
  return placed;
}

// A rectangle smaller than the icon is overlapped evenly on both sides: a width of 20 puts the
// left edge 6 pixels before it.
Rect iconSquare(const Rect& rect) {
  const int left = rect.left + (rect.width() - kDialogIconSizePx) / 2;
  const int top = rect.top + (rect.height() - kDialogIconSizePx) / 2;
  return {left, top, left + kDialogIconSizePx, top + kDialogIconSizePx};
}

}  // namespace

Rect dialogUnitsToPixels(const DialogUnitRect& du) {
  return {horizontalPx(du.x), verticalPx(du.y), horizontalPx(du.x + du.width),
          verticalPx(du.y + du.height)};
}

// Any run of white space separates words, so line breaks in the text are not kept, and a blank
// text gives no lines.
std::vector<std::string> wrapWords(const std::string& text, int widthPx) {
  std::vector<std::string> lines;
  std::istringstream words(text);
  std::string word;
  std::string line;
  while (words >> word) {
    const std::string longer = line.empty() ? word : line + " " + word;
    if (!line.empty() && textWidthPx(longer) > widthPx) {
      lines.push_back(line);
      line = word;
    } else {
      line = longer;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

std::string elideMiddle(const std::string& word, int widthPx) {
  if (textWidthPx(word) <= widthPx) return word;
  static constexpr std::string_view kJoin = "...";
  const int room = widthPx - gfx::textWidth(kJoin);
  // Characters are taken from the end and the start in turn, the end first,
  // while they fit beside the join.
  std::size_t head = 0;
  std::size_t tail = 0;
  int used = 0;
  // A round offers one character to each end; an end whose next character is too wide is passed
  // over while the other may still grow, and a round that takes nothing ends the loop. With 6
  // pixels for every character and a width of 48, the room is 30, so "abcdefghij" becomes
  // "ab...hij".
  for (bool grew = true; grew;) {
    grew = false;
    for (const bool fromEnd : {true, false}) {
      if (head + tail == word.size()) break;
      const char next = fromEnd ? word[word.size() - 1 - tail] : word[head];
      const int advance = gfx::glyph(next).advance;
      if (used + advance > room) continue;
      used += advance;
      ++(fromEnd ? tail : head);
      grew = true;
    }
  }
  return word.substr(0, head) + std::string(kJoin) + word.substr(word.size() - tail);
}

DialogLayout layoutDialog(const DialogTemplate& dialog) {
  DialogLayout layout{dialogUnitsToPixels(dialog.rect), {}};
  // Controls are relative to the dialog's own client corner, not to the owner's, so the area they
  // are cut to starts at 0, 0.
  const Rect clientArea{0, 0, layout.client.width(), layout.client.height()};
  for (const DialogControl& control : dialog.controls) {
    DialogControlLayout placed{control.kind,
                               control.id,
                               control.text,
                               dialogUnitsToPixels(control.rect).intersected(clientArea),
                               {}};
    switch (control.kind) {
      case DialogControl::Kind::Text:
        placed.lines =
            placeLines(wrapWords(control.text, placed.rect.width()), placed.rect, control.centred);
        break;
      case DialogControl::Kind::Icon:
        placed.rect = iconSquare(placed.rect);
        break;
      case DialogControl::Kind::Button:
      case DialogControl::Kind::Frame:
        break;
    }
    layout.controls.push_back(std::move(placed));
  }
  return layout;
}

Rect dialogFrameOnScreen(const DialogLayout& layout, Point ownerClientOnScreen,
                         const DialogFrameMetrics& frame, const Rect& screen) {
  const int width = layout.client.width() + 2 * frame.border;
  const int height = layout.client.height() + 2 * frame.border + frame.captionHeight;
  const int wantedLeft = ownerClientOnScreen.x + layout.client.left - frame.border;
  const int wantedTop =
      ownerClientOnScreen.y + layout.client.top - frame.border - frame.captionHeight;
  // std::clamp needs its lower bound not above its upper one. The inner max ensures that for a
  // dialog larger than the screen, which then starts at the screen's left or top edge.
  const int left = std::clamp(wantedLeft, screen.left, std::max(screen.left, screen.right - width));
  const int top = std::clamp(wantedTop, screen.top, std::max(screen.top, screen.bottom - height));
  return {left, top, left + width, top + height};
}

}  // namespace mirrabel::ui
