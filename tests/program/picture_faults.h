#pragma once

// What the picture test looks for in one window's final pixels: the window's
// drawing log, replayed once in its own colours (it must give the window's
// pixels exactly) and once with every call in a colour of its own, says which
// call set each pixel last. From that:
// - no text lies across a line along an axis or the outline of a rectangle
//   drawn before it (a border, a frame, a grid line, a box), so every such
//   line is unbroken;
// - no such line or rectangle drawn after a text crosses its ink;
// - a text that a later text or an eraser covers is covered whole: no two
//   texts overlap, and no pieces of an old text stay behind;
// - every text lies inside the client area and beside, not under, the
//   window's push buttons, and every button's label fits its face.

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "app/Pictures.h"
#include "platform/Button.h"
#include "platform/DrawContext.h"
#include "platform/DrawingLog.h"
#include "platform/Font.h"
#include "platform/Window.h"
#include "screens/Palette.h"

namespace mirrabel::testing {

namespace picture_detail {

// Call i is colour i + 1; a text's ink has the top bit as well.
constexpr std::uint32_t kInkBit = 1u << 23;

inline gfx::Color ownerColor(std::size_t index, bool ink) {
  const std::uint32_t code = static_cast<std::uint32_t>(index + 1) | (ink ? kInkBit : 0u);
  return {static_cast<std::uint8_t>(code >> 16), static_cast<std::uint8_t>(code >> 8),
          static_cast<std::uint8_t>(code)};
}

struct Owner {
  std::size_t index = 0;  // 0: no call; else call index + 1
  bool ink = false;
};

inline Owner ownerOf(gfx::Color c) {
  const std::uint32_t code = (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
  return {code & ~kInkBit, (code & kInkBit) != 0};
}

inline const gfx::Bitmap* bitmapNamed(const std::string& name) {
  if (name == mainPicture().name) return &mainPicture();
  if (name == applicationIcon().name) return &applicationIcon();
  return nullptr;
}

// Replays `ops` into `target`; with `owners` every call draws in its own
// colour. Consecutive segments with one pen, each starting where the last
// ended, continue one path, as the frame primitive draws them.
inline void replay(const std::vector<gfx::DrawOp>& ops, gfx::Surface& target, bool owners) {
  gfx::DrawContext dc(target, nullptr);
  const gfx::LineOp* previousLine = nullptr;
  for (std::size_t i = 0; i < ops.size(); ++i) {
    const gfx::DrawOp& op = ops[i];
    if (const auto* line = std::get_if<gfx::LineOp>(&op)) {
      gfx::Pen pen = line->pen;
      if (owners) pen.color = ownerColor(i, false);
      const bool continues = previousLine != nullptr && previousLine->x2 == line->x1 &&
                             previousLine->y2 == line->y1 && previousLine->pen == line->pen;
      dc.selectPen(pen);
      if (!continues) dc.moveTo({line->x1, line->y1});
      dc.lineTo({line->x2, line->y2});
      previousLine = line;
      continue;
    }
    previousLine = nullptr;
    if (const auto* rect = std::get_if<gfx::RectOp>(&op)) {
      gfx::Pen pen = rect->pen;
      if (owners) pen.color = ownerColor(i, false);
      dc.selectPen(pen);
      dc.selectBrush(gfx::Brush{owners ? ownerColor(i, false) : rect->fill});
      dc.rectangle({rect->left, rect->top, rect->right, rect->bottom});
    } else if (const auto* text = std::get_if<gfx::TextOp>(&op)) {
      dc.setTextColor(owners ? ownerColor(i, true) : text->color);
      dc.setBackgroundColor(owners ? ownerColor(i, false) : text->background);
      dc.textOut({text->x, text->y}, text->text);
    } else if (const auto* bitmap = std::get_if<gfx::BitmapOp>(&op)) {
      const gfx::Bitmap* shown = bitmapNamed(bitmap->name);
      if (shown == nullptr) continue;
      if (owners) {
        gfx::Surface block(shown->pixels.width(), shown->pixels.height(), ownerColor(i, false));
        dc.drawBitmap({bitmap->name, block}, {bitmap->x, bitmap->y});
      } else {
        dc.drawBitmap(*shown, {bitmap->x, bitmap->y});
      }
    }
  }
}

// Where a call can set pixels: its ends or corners grown by the pen width,
// or a text's cells.
inline Rect reachOf(const gfx::DrawOp& op) {
  if (const auto* line = std::get_if<gfx::LineOp>(&op)) {
    const int grow = std::max(line->pen.width, 1);
    return {std::min(line->x1, line->x2) - grow, std::min(line->y1, line->y2) - grow,
            std::max(line->x1, line->x2) + grow + 1, std::max(line->y1, line->y2) + grow + 1};
  }
  if (const auto* rect = std::get_if<gfx::RectOp>(&op)) {
    return {rect->left, rect->top, rect->right, rect->bottom};
  }
  if (const auto* text = std::get_if<gfx::TextOp>(&op)) {
    return {text->x, text->y, text->x + gfx::textWidth(text->text), text->y + gfx::kFontHeight};
  }
  return {};
}

// The pixels of the client area (width x height) that one call sets when
// drawn alone: a line's, a rectangle's outline, a text's ink.
inline std::vector<Point> pixelsOf(const gfx::DrawOp& op, int width, int height) {
  const Rect reach = reachOf(op).intersected({0, 0, width, height});
  std::vector<Point> pixels;
  if (reach.isEmpty()) return pixels;
  gfx::Surface alone(reach.width(), reach.height(), gfx::Color{0, 0, 0});
  const gfx::Color mark{255, 255, 255};
  gfx::DrawContext dc(alone, {-reach.left, -reach.top}, alone.bounds(), nullptr);
  if (const auto* line = std::get_if<gfx::LineOp>(&op)) {
    dc.selectPen({line->pen.style, line->pen.width, mark});
    dc.moveTo({line->x1, line->y1});
    dc.lineTo({line->x2, line->y2});
  } else if (const auto* rect = std::get_if<gfx::RectOp>(&op)) {
    dc.selectPen({gfx::PenStyle::Solid, rect->pen.width, mark});
    dc.selectBrush(gfx::Brush{gfx::Color{0, 0, 0}});
    dc.rectangle({rect->left, rect->top, rect->right, rect->bottom});
  } else if (const auto* text = std::get_if<gfx::TextOp>(&op)) {
    dc.setTextColor(mark);
    dc.setBackgroundColor(gfx::Color{0, 0, 0});
    dc.textOut({text->x, text->y}, text->text);
  }
  for (int y = 0; y < alone.height(); ++y) {
    for (int x = 0; x < alone.width(); ++x) {
      if (alone.pixel(x, y) == mark) pixels.push_back({reach.left + x, reach.top + y});
    }
  }
  return pixels;
}

inline std::string where(Point p) {
  return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

inline std::string named(const gfx::DrawOp& op) {
  if (const auto* text = std::get_if<gfx::TextOp>(&op)) {
    return "text \"" + text->text + "\" at " + where({text->x, text->y});
  }
  if (const auto* line = std::get_if<gfx::LineOp>(&op)) {
    return "line " + where({line->x1, line->y1}) + "-" + where({line->x2, line->y2}) + " " +
           line->pen.color.hex();
  }
  if (const auto* rect = std::get_if<gfx::RectOp>(&op)) {
    return "rectangle " + where({rect->left, rect->top}) + "-" +
           where({rect->right, rect->bottom}) + " " + rect->pen.color.hex();
  }
  return "bitmap " + std::get<gfx::BitmapOp>(op).name;
}

// A call that only wipes: a line, or a rectangle outlined and filled, in the
// background colour.
inline bool isEraser(const gfx::DrawOp& op, gfx::Color background) {
  if (const auto* line = std::get_if<gfx::LineOp>(&op)) return line->pen.color == background;
  if (const auto* rect = std::get_if<gfx::RectOp>(&op)) {
    return rect->pen.color == background && rect->fill == background;
  }
  return false;
}

// Frames, borders, grid lines and boxes: rectangles and lines along an axis.
// A slanted line is a chart's curve, which the screens draw across whatever
// lies in the chart, texts included.
inline bool isFrameLine(const gfx::DrawOp& op) {
  if (const auto* line = std::get_if<gfx::LineOp>(&op)) {
    return line->x1 == line->x2 || line->y1 == line->y2;
  }
  return std::holds_alternative<gfx::RectOp>(op);
}

}  // namespace picture_detail

// Every fault in `window`'s final picture, one line each; none when it is sound.
inline std::vector<std::string> pictureFaults(const ui::Window& window,
                                              gfx::Color background = palette::lightGrey) {
  using namespace picture_detail;
  const std::vector<gfx::DrawOp>& ops = window.drawingLog().ops();
  const Rect client = window.clientRect();
  const int width = client.width();
  const int height = client.height();
  std::vector<std::string> faults;

  // The log must account for every pixel that is not under a button.
  gfx::Surface replayed(width, height, background);
  replay(ops, replayed, false);
  std::vector<Rect> buttons;
  for (const ui::Button* button : window.buttons()) buttons.push_back(button->rect());
  const auto underButton = [&](Point p) {
    return std::any_of(buttons.begin(), buttons.end(),
                       [&](const Rect& r) { return r.contains(p); });
  };
  const Rect frame = window.frameOnScreen();
  const Rect onScreen = window.clientOnScreen();
  int unexplained = 0;
  Point firstUnexplained{};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const gfx::Color shown =
          window.surface().pixel(onScreen.left - frame.left + x, onScreen.top - frame.top + y);
      if (!underButton({x, y}) && shown != replayed.pixel(x, y) && unexplained++ == 0) {
        firstUnexplained = {x, y};
      }
    }
  }
  if (unexplained > 0) {
    faults.push_back(std::to_string(unexplained) +
                     " pixels are not what the drawing log draws, the first at " +
                     where(firstUnexplained));
  }

  gfx::Surface owners(width, height, gfx::Color{0, 0, 0});
  replay(ops, owners, true);
  const auto ownerAt = [&](Point p) { return ownerOf(owners.pixel(p.x, p.y)); };

  std::map<std::pair<std::size_t, std::size_t>, Point> crossings;  // (earlier, later)
  for (std::size_t i = 0; i < ops.size(); ++i) {
    const gfx::DrawOp& op = ops[i];
    if (isFrameLine(op) && !isEraser(op, background)) {
      for (Point p : pixelsOf(op, width, height)) {
        const Owner owner = ownerAt(p);
        if (owner.index > i + 1 && std::holds_alternative<gfx::TextOp>(ops[owner.index - 1])) {
          crossings.try_emplace({i, owner.index - 1}, p);
        }
      }
    }
    const auto* text = std::get_if<gfx::TextOp>(&op);
    if (text == nullptr) continue;

    const Rect box{text->x, text->y, text->x + gfx::textWidth(text->text),
                   text->y + gfx::kFontHeight};
    if (box.intersected(client) != box) {
      faults.push_back(named(op) + " reaches past the client area " + where({width, height}));
    }
    for (const ui::Button* button : window.buttons()) {
      if (!box.intersected(button->rect()).isEmpty()) {
        faults.push_back(named(op) + " lies under the button \"" + button->text() + "\"");
      }
    }
    int kept = 0;
    int covered = 0;
    std::size_t coveredBy = 0;
    for (Point p : pixelsOf(op, width, height)) {
      const Owner owner = ownerAt(p);
      if (owner.index == i + 1) {
        ++kept;
        continue;
      }
      const gfx::DrawOp& later = ops[owner.index - 1];
      if (std::holds_alternative<gfx::TextOp>(later) || isEraser(later, background)) {
        ++covered;
        coveredBy = owner.index - 1;
      } else if (isFrameLine(later)) {
        crossings.try_emplace({i, owner.index - 1}, p);
      }
    }
    // A text replaced by another, or wiped, must go whole.
    if (kept > 0 && covered > 0) {
      faults.push_back(named(op) + " is covered in part by " + named(ops[coveredBy]) + ": " +
                       std::to_string(kept) + " of its pixels stay");
    }
  }
  for (const auto& [pair, p] : crossings) {
    faults.push_back(named(ops[pair.second]) + " crosses " + named(ops[pair.first]) + " at " +
                     where(p));
  }

  for (const ui::Button* button : window.buttons()) {
    const Rect r = button->rect();
    // The face inside the outline, bevel and shadow, as the buttons are drawn.
    if (gfx::textWidth(button->text()) > r.width() - 5 || gfx::kFontHeight > r.height() - 5) {
      faults.push_back("the label \"" + button->text() + "\" does not fit its button");
    }
  }
  return faults;
}

}  // namespace mirrabel::testing
