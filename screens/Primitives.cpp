/*
 * Draws lines, filled rectangles, frames and text on a context that the caller owns. The shape
 * functions hold a local SelectedTools while they draw: its constructor selects the pen and brush,
 * its destructor puts the former ones back on leaving the function.
 */
#include "screens/Primitives.h"

#include "screens/Palette.h"

namespace mirrabel {

namespace {

// Selects a pen (and optionally a brush) for one drawing call and the
// previous ones back when it ends.
class SelectedTools {
 public:
  // No brush is selected here, but the current one is remembered all the same, so that the
  // destructor can put both back without a special case.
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
  // A copy would put the old tools back a second time when it ends, so copying is off.
  SelectedTools(const SelectedTools&) = delete;
  SelectedTools& operator=(const SelectedTools&) = delete;

 private:
  gfx::DrawContext& context_;
  gfx::Pen previousPen_;
  gfx::Brush previousBrush_;
};

}  // namespace

void drawLine(gfx::DrawContext& context, int x1, int y1, int x2, int y2, gfx::PenStyle style,
              int width, gfx::Color color) {
  // The object needs a name: an unnamed temporary would end with this statement and put the old
  // pen back before the line is drawn.
  const SelectedTools tools(context, {style, width, color});
  context.moveTo(x1, y1);
  context.lineTo(x2, y2);
}

void drawFilledRectangle(gfx::DrawContext& context, int left, int top, int right, int bottom,
                         int width, gfx::Color color) {
  const SelectedTools tools(context, {gfx::PenStyle::Solid, width, color},
                            gfx::Brush{palette::lightGrey});
  // The fill covers what is already there, so contents must be drawn after their rectangle.
  context.rectangle(left, top, right, bottom);
}

void drawFrame(gfx::DrawContext& context, int x1, int y1, int x2, int y2, int width,
               gfx::Color color) {
  const SelectedTools tools(context, {gfx::PenStyle::Solid, width, color});
  context.moveTo(x1, y1);
  context.lineTo(x2, y1);
  context.lineTo(x2, y2);
  context.lineTo(x1, y2);
  context.lineTo(x1, y1);
}

// Unlike the pen and brush, the text colour is not put back: it stays in force for later textOut
// calls.
void drawText(gfx::DrawContext& context, int x, int y, std::string_view text, gfx::Color color) {
  context.setTextColor(color);
  context.textOut(x, y, text);
}

}  // namespace mirrabel
