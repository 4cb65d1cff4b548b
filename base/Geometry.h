#pragma once

// The one point and the one rectangle of the program, in pixels.

namespace mirrabel {

struct Point {
  int x = 0;
  int y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// An area of pixels: right and bottom are exclusive, (0, 0, 2, 2) covers four
// pixels. A frame of lines (screens/Primitives.h drawFrame) reads one as the
// two corners its lines join instead, right and bottom included.
struct Rect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  // The rectangle `width` x `height` pixels from (left, top): the one way a
  // place given by its size is written.
  static constexpr Rect ofSize(int left, int top, int width, int height) {
    return {left, top, left + width, top + height};
  }

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool isEmpty() const { return right <= left || bottom <= top; }
  bool contains(Point p) const { return p.x >= left && p.x < right && p.y >= top && p.y < bottom; }
  Rect intersected(const Rect& o) const;
  Rect united(const Rect& o) const;  // the smallest rectangle holding both; empty ones ignored
  Rect translated(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
  friend bool operator==(const Rect&, const Rect&) = default;
};

inline Rect Rect::intersected(const Rect& o) const {
  Rect r{left > o.left ? left : o.left, top > o.top ? top : o.top,
         right < o.right ? right : o.right, bottom < o.bottom ? bottom : o.bottom};
  return r.isEmpty() ? Rect{} : r;
}

inline Rect Rect::united(const Rect& o) const {
  if (isEmpty()) return o;
  if (o.isEmpty()) return *this;
  return {left < o.left ? left : o.left, top < o.top ? top : o.top,
          right > o.right ? right : o.right, bottom > o.bottom ? bottom : o.bottom};
}

}  // namespace mirrabel
