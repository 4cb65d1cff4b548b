/*
 * Draws lines, rectangles, frames and text in a given colour. Each shape selects its pen, and
 * where needed its brush, through a SelectedTools that puts the previous ones back on return, so
 * shapes leave the caller's tools unchanged.
 */
#include "screens/Primitives.h"

#include "screens/Palette.h"

namespace mirrabel {

namespace {

// Selects a pen (and optionally a brush) for one drawing call and the
// previous ones back when it ends.
class SelectedTools {
 public:
  // The current brush is recorded although it is not replaced, so that the destructor can restore
  // both tools in either case.
  SelectedTools(gfx::DrawContext& context, const gfx::Pen& pen)
      : context_(context), previousPen_(context.selectPen(pen)), previousBrush_(context.brush()) {}
  SelectedTools(gfx::DrawContext& context, const gfx::Pen& pen, const gfx::Brush& brush)
      : context_(context),
        previousPen_(context.selectPen(pen)),
        previousBrush_(context.selectBrush(brush)) {}
  ~SelectedTools() {
    context_.selectPen(previousPen_);
    context_.selectBrush(previousBrush_);
  }
  SelectedTools(const SelectedTools&) = delete;
  SelectedTools& operator=(const SelectedTools&) = delete;

 private:
  gfx::DrawContext& context_;
  gfx::Pen previousPen_;
  gfx::Brush previousBrush_;
};

}  // namespace

void drawLine(gfx::DrawContext& context, Point from, Point to, gfx::PenStyle style, int width,
              gfx::Color color) {
  // The object needs a name: an unnamed temporary would restore the old pen before the line is
  // drawn.
  const SelectedTools tools(context, {style, width, color});
  context.moveTo(from);
  context.lineTo(to);
}

void drawFilledRectangle(gfx::DrawContext& context, const Rect& area, int width, gfx::Color color) {
  const SelectedTools tools(context, {gfx::PenStyle::Solid, width, color},
                            gfx::Brush{palette::lightGrey});
  context.rectangle(area);
}

void drawFrame(gfx::DrawContext& context, const Rect& corners, int width, gfx::Color color) {
  // No brush is involved, so whatever is inside the corners stays, unlike with
  // drawFilledRectangle.
  const SelectedTools tools(context, {gfx::PenStyle::Solid, width, color});
  const auto [left, top, right, bottom] = corners;
  context.moveTo({left, top});
  context.lineTo({right, top});
  context.lineTo({right, bottom});
  context.lineTo({left, bottom});
  context.lineTo({left, top});
}

void drawText(gfx::DrawContext& context, Point at, std::string_view text, gfx::Color color) {
  // The text colour is not restored and remains set in the context afterwards.
  context.setTextColor(color);
  context.textOut(at, text);
}

}  // namespace mirrabel
