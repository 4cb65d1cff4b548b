#pragma once

#include <string_view>

#include "platform/Color.h"
#include "platform/DrawContext.h"
#include "platform/Pen.h"

// The three drawing primitives of every screen, and its coloured text. Each
// makes its pen (and brush) for the one call and leaves the context with the
// pen and brush it had.
namespace mirrabel {

// A line from (x1, y1) to (x2, y2).
void drawLine(gfx::DrawContext& context, int x1, int y1, int x2, int y2, gfx::PenStyle style,
              int width, gfx::Color color);

// The rectangle operation: a solid outline of `width` in `color`, filled light grey.
void drawFilledRectangle(gfx::DrawContext& context, int left, int top, int right, int bottom,
                         int width, gfx::Color color);

// The four sides as solid lines (x1, y1) -> (x2, y1) -> (x2, y2) -> (x1, y2) -> (x1, y1);
// the inside is left as it is.
void drawFrame(gfx::DrawContext& context, int x1, int y1, int x2, int y2, int width,
               gfx::Color color);

// Text in `color` at (x, y), its top-left corner, on the background the
// paint has set (light grey on every screen).
void drawText(gfx::DrawContext& context, int x, int y, std::string_view text, gfx::Color color);

}  // namespace mirrabel
