/*
 * Turns recorded drawing operations into lines of JSON text. std::visit picks the append overload
 * for the operation a DrawOp holds, and that overload chains field calls on a temporary
 * JsonObject, which writes straight into the caller's string. Fields come out in the order of the
 * calls.
 */
#include "platform/DrawingLog.h"

#include <string_view>

#include "platform/JsonString.h"

namespace mirrabel::gfx {

namespace {

// The constructor writes the opening brace and the destructor the closing one with the newline, so
// the line is complete only when the object dies. As a temporary it dies at the end of the chained
// statement.
class JsonObject {
 public:
  explicit JsonObject(std::string& out) : out_(out) { out_ += '{'; }
  ~JsonObject() { out_ += "}\n"; }
  JsonObject(const JsonObject&) = delete;
  JsonObject& operator=(const JsonObject&) = delete;

  JsonObject& field(std::string_view key, int value) {
    open(key);
    out_ += std::to_string(value);
    return *this;
  }
  JsonObject& field(std::string_view key, std::string_view value) {
    open(key);
    appendJsonString(out_, value);
    return *this;
  }

 private:
  // first_ keeps the comma off the first field.
  void open(std::string_view key) {
    if (!first_) out_ += ',';
    first_ = false;
    appendJsonString(out_, key);
    out_ += ':';
  }

  std::string& out_;
  bool first_ = true;
};

// Any style other than Dot is written as "solid".
std::string_view styleName(PenStyle style) {
  return style == PenStyle::Dot ? "dot" : "solid";
}

void append(std::string& out, const LineOp& op) {
  JsonObject(out)
      .field("op", "line")
      .field("x1", op.x1)
      .field("y1", op.y1)
      .field("x2", op.x2)
      .field("y2", op.y2)
      .field("width", op.pen.width)
      .field("style", styleName(op.pen.style))
      .field("color", op.pen.color.hex());
}

void append(std::string& out, const RectOp& op) {
  JsonObject(out)
      .field("op", "rect")
      .field("left", op.left)
      .field("top", op.top)
      .field("right", op.right)
      .field("bottom", op.bottom)
      .field("width", op.pen.width)
      .field("color", op.pen.color.hex())
      .field("fill", op.fill.hex());
}

void append(std::string& out, const TextOp& op) {
  JsonObject(out)
      .field("op", "text")
      .field("x", op.x)
      .field("y", op.y)
      .field("text", op.text)
      .field("color", op.color.hex())
      .field("background", op.background.hex());
}

void append(std::string& out, const BitmapOp& op) {
  JsonObject(out).field("op", "bitmap").field("name", op.name).field("x", op.x).field("y", op.y);
}

}  // namespace

std::string toJsonLine(const DrawOp& op) {
  std::string out;
  // An alternative added to DrawOp needs its own append overload, or this does not compile.
  std::visit([&out](const auto& o) { append(out, o); }, op);
  return out;
}

// Appends every operation to one string; an empty log gives an empty string.
std::string DrawingLog::toJsonLines() const {
  std::string out;
  for (const DrawOp& op : ops_) {
    std::visit([&out](const auto& o) { append(out, o); }, op);
  }
  return out;
}

}  // namespace mirrabel::gfx
