#pragma once

#include <string_view>

#include "base/Geometry.h"
#include "platform/Color.h"
#include "platform/DrawContext.h"
#include "platform/Pen.h"

// The three drawing primitives of every screen, and its coloured text. Each
// makes its pen (and brush) for the one call and leaves the context with the
// pen and brush it had.
namespace mirrabel {

// A line from `from` to `to`.
void drawLine(gfx::DrawContext& context, Point from, Point to, gfx::PenStyle style, int width,
              gfx::Color color);

// The rectangle operation on `area`: a solid outline of `width` in `color`,
// filled light grey.
void drawFilledRectangle(gfx::DrawContext& context, const Rect& area, int width, gfx::Color color);

// The four sides as solid lines joining the corners (left, top), (right, top),
// (right, bottom) and (left, bottom) and back: here right and bottom are the
// corner the lines reach, not a bound past it. The inside is left as it is.
void drawFrame(gfx::DrawContext& context, const Rect& corners, int width, gfx::Color color);

// Text in `color` with its top-left corner at `at`, on the background the
// paint has set (light grey on every screen).
void drawText(gfx::DrawContext& context, Point at, std::string_view text, gfx::Color color);

}  // namespace mirrabel
