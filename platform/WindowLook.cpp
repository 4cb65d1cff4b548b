/*
 * Draws the parts windows are made of, such as text, raised edges, caption bars and push buttons,
 * directly onto a surface. Lines are rectangles one pixel thick that pass through the local fill,
 * which cuts them to the caller's clip. Right and bottom coordinates are exclusive throughout.
 * Shapes are built up in layers, so where strokes meet, the order of the calls and the shortened
 * ends decide which colour a pixel keeps.
 */
#include "platform/WindowLook.h"

#include "platform/Font.h"

namespace mirrabel::ui::look {

namespace {

void fill(gfx::Surface& target, const Rect& r, gfx::Color c, const Rect& clip) {
  target.fill(r.intersected(clip), c);
}

void horizontal(gfx::Surface& target, int left, int right, int y, gfx::Color c, const Rect& clip) {
  fill(target, {left, y, right, y + 1}, c, clip);
}

void vertical(gfx::Surface& target, int x, int top, int bottom, gfx::Color c, const Rect& clip) {
  fill(target, {x, top, x + 1, bottom}, c, clip);
}

// Two diagonals, each two pixels wide, with three rows left free above and below. A box 18 wide
// and 15 high gives size 9, starting 4 columns in; the second pixel of each stroke makes the cross
// 10 columns wide. There is no clip here beyond the surface's own bounds.
void drawCross(gfx::Surface& target, const Rect& box, gfx::Color c) {
  const int size = box.height() - 6;
  const int left = box.left + (box.width() - size) / 2;
  const int top = box.top + 3;
  for (int i = 0; i < size; ++i) {
    for (int thick = 0; thick < 2; ++thick) {
      target.setPixel(left + i + thick, top + i, c);
      target.setPixel(left + size - 1 - i + thick, top + i, c);
    }
  }
}

}  // namespace

void drawText(gfx::Surface& target, Point at, std::string_view text, gfx::Color color,
              const Rect& clip) {
  const Rect visible = clip.intersected(target.bounds());
  int left = at.x;
  for (char c : text) {
    const gfx::Glyph& shape = gfx::glyph(c);
    target.blitMask(shape.rows, shape.advance, left, at.y, color, visible);
    left += shape.advance;
  }
}

// The light copy, one pixel down and right, must come first: drawn second, it would cover parts of
// the grey letters.
void drawGreyedText(gfx::Surface& target, Point at, std::string_view text, const Rect& clip) {
  drawText(target, {at.x + 1, at.y + 1}, text, kHighlight, clip);
  drawText(target, at, text, kGreyedText, clip);
}

void drawRaisedPanel(gfx::Surface& target, const Rect& r, const Rect& clip) {
  fill(target, r, kFace, clip);
  drawRaisedEdge(target, r, clip);
}

void drawRaisedEdge(gfx::Surface& target, const Rect& r, const Rect& clip) {
  // Two rings of lines on opposite sides need four pixels each way.
  if (r.width() < 4 || r.height() < 4) return;
  // The light lines stop one pixel short, so the dark ones own the top right and bottom left
  // corners. For a 10 x 10 rectangle at (0, 0), the top line covers x 0 to 8 and the bottom one x
  // 0 to 9.
  horizontal(target, r.left, r.right - 1, r.top, kFace, clip);
  vertical(target, r.left, r.top, r.bottom - 1, kFace, clip);
  horizontal(target, r.left, r.right, r.bottom - 1, kBlack, clip);
  vertical(target, r.right - 1, r.top, r.bottom, kBlack, clip);
  horizontal(target, r.left + 1, r.right - 2, r.top + 1, kHighlight, clip);
  vertical(target, r.left + 1, r.top + 1, r.bottom - 2, kHighlight, clip);
  horizontal(target, r.left + 1, r.right - 1, r.bottom - 2, kShadow, clip);
  vertical(target, r.right - 2, r.top + 1, r.bottom - 1, kShadow, clip);
}

void drawDottedOutline(gfx::Surface& target, const Rect& r, gfx::Color color, const Rect& clip) {
  const Rect visible = clip.intersected(target.bounds());
  auto dot = [&](int x, int y) {
    // The pattern hangs on surface coordinates, not on where r starts, so a corner visited by both
    // loops gets the same answer twice.
    if ((x + y) % 2 == 0 && visible.contains({x, y})) target.setPixel(x, y, color);
  };
  for (int x = r.left; x < r.right; ++x) {
    dot(x, r.top);
    dot(x, r.bottom - 1);
  }
  for (int y = r.top; y < r.bottom; ++y) {
    dot(r.left, y);
    dot(r.right - 1, y);
  }
}

void drawCaptionBar(gfx::Surface& target, const Rect& bar, std::string_view caption, bool active,
                    const Rect& closeBox) {
  target.fill(bar, active ? kActiveCaption : kInactiveCaption);
  Rect textArea = bar;
  if (!closeBox.isEmpty()) {
    drawRaisedPanel(target, closeBox, bar);
    drawCross(target, closeBox, kBlack);
    textArea.left = closeBox.right + 2;
  }
  const int width = gfx::textWidth(caption);
  // Centred on the whole bar, not on the space beside the close box. In a bar from 1 to 639 with
  // the box ending at 20, a 600-pixel caption would start at 20 and is moved to 22. One too long
  // for the bar loses its end, not its beginning.
  int x = bar.left + (bar.width() - width) / 2;
  if (x < textArea.left) x = textArea.left;
  const int y = bar.top + (bar.height() - gfx::kFontHeight) / 2;
  drawText(target, {x, y}, caption, active ? kActiveCaptionText : kInactiveCaptionText, textArea);
}

void drawPushButton(gfx::Surface& target, const Rect& r, std::string_view text, bool pressed,
                    bool focused, const Rect& clip) {
  // At 6 pixels the face computed below is one pixel wide; at 5 it would be empty.
  if (r.width() < 6 || r.height() < 6) return;
  fill(target, r, kFace, clip);
  // A black outline with its corner pixels left out, as rounded buttons have.
  horizontal(target, r.left + 1, r.right - 1, r.top, kBlack, clip);
  horizontal(target, r.left + 1, r.right - 1, r.bottom - 1, kBlack, clip);
  vertical(target, r.left, r.top + 1, r.bottom - 1, kBlack, clip);
  vertical(target, r.right - 1, r.top + 1, r.bottom - 1, kBlack, clip);
  const Rect inner{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  if (pressed) {
    horizontal(target, inner.left, inner.right, inner.top, kShadow, clip);
    vertical(target, inner.left, inner.top, inner.bottom, kShadow, clip);
  } else {
    horizontal(target, inner.left, inner.right - 1, inner.top, kHighlight, clip);
    vertical(target, inner.left, inner.top, inner.bottom - 1, kHighlight, clip);
    horizontal(target, inner.left, inner.right, inner.bottom - 1, kShadow, clip);
    vertical(target, inner.right - 1, inner.top, inner.bottom, kShadow, clip);
    horizontal(target, inner.left + 1, inner.right - 1, inner.bottom - 2, kShadow, clip);
    vertical(target, inner.right - 2, inner.top + 1, inner.bottom - 1, kShadow, clip);
  }
  const int shift = pressed ? 1 : 0;
  // Two pixels come off the right and bottom for the double shadow of the raised state. The
  // pressed state uses the same face, so only the text moves.
  const Rect face{inner.left + 1, inner.top + 1, inner.right - 2, inner.bottom - 2};
  const Rect faceClip = face.intersected(clip);
  const Point at{r.left + (r.width() - gfx::textWidth(text)) / 2 + shift,
                 r.top + (r.height() - gfx::kFontHeight) / 2 + shift};
  drawText(target, at, text, kText, faceClip);
  if (focused) {
    const Rect around{at.x - 3, at.y - 1, at.x + gfx::textWidth(text) + 3,
                      at.y + gfx::kFontHeight + 1};
    // Cutting the outline to the face, rather than only clipping it, keeps all four sides in view
    // when the text is wider than the button.
    drawDottedOutline(target, around.intersected(face), kText, faceClip);
  }
}

}  // namespace mirrabel::ui::look
