#pragma once

#include <array>
#include <charconv>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace mirrabel {

// Receives the text of a CSV file in pieces of some kilobytes, each ending
// at a line's end, in order: a file of millions of figures is never held
// whole.
using CsvPieces = std::function<void(std::string_view)>;

// `value` at full precision, as %.17g writes it, into first .. last: the
// end of the text.
inline char* writeFigure(char* first, char* last, double value) {
  return std::to_chars(first, last, value, std::chars_format::general, 17).ptr;
}

// A field's text of at most kBytes - 1 bytes, held in a block of fixed
// size so that it is copied whole in one move, whatever its length: for the
// millions of short figures of the largest files.
struct ShortText {
  static constexpr std::size_t kBytes = 32;
  std::array<char, kBytes> bytes{};
  std::uint8_t length = 0;

  std::string_view view() const { return {bytes.data(), length}; }
};

// The text of a whole number.
inline ShortText shortText(long long value) {
  ShortText text;
  text.length = static_cast<std::uint8_t>(
      std::to_chars(text.bytes.data(), text.bytes.data() + text.bytes.size(), value).ptr -
      text.bytes.data());
  return text;
}

// One CSV file written a field at a time: built whole in memory (text()),
// or handed on to `out` a few kilobytes at a time. Fields are formatted
// straight into a buffer of the class's own, never through a string of
// their own.
class CsvText {
 public:
  CsvText() = default;
  explicit CsvText(const CsvPieces& out) : out_(&out) {}
  CsvText(const CsvText&) = delete;
  CsvText& operator=(const CsvText&) = delete;
  // What is left of a handed-on file goes out when the file is done.
  ~CsvText() {
    if (out_ != nullptr) handOn();
  }

  CsvText& field(long long value) {
    separate();
    number(value);
    return *this;
  }
  // Full precision, as %.17g writes it.
  CsvText& figure(double value) {
    separate();
    room(kLongestNumber);
    used_ = static_cast<std::size_t>(writeFigure(end(), limit(), value) - buffer_.data());
    return *this;
  }
  // Fields written already, as they stand: the short ones copied in blocks.
  template <class... Texts>
  requires(std::same_as<Texts, ShortText>&&...) CsvText& texts(const Texts&... values) {
    room(sizeof...(values) * (ShortText::kBytes + 1));
    bool lineStart = atLineStart_;
    char* out = end();
    ((out = append(out, values, lineStart)), ...);
    finishAppends(out, lineStart);
    return *this;
  }
  CsvText& texts(std::span<const ShortText> values) {
    room(values.size() * (ShortText::kBytes + 1));
    bool lineStart = atLineStart_;
    char* out = end();
    for (const ShortText& value : values) out = append(out, value, lineStart);
    finishAppends(out, lineStart);
    return *this;
  }
  CsvText& text(std::string_view value) {
    separate();
    for (char c : value) put(c);
    return *this;
  }
  // Quoted, so that leading blanks survive; a quote inside is doubled.
  CsvText& quoted(std::string_view value) {
    separate();
    put('"');
    for (char c : value) {
      if (c == '"') put('"');
      put(c);
    }
    put('"');
    return *this;
  }
  CsvText& empty() {
    separate();
    return *this;
  }
  CsvText& header(std::string_view names) {
    for (char c : names) put(c);
    atLineStart_ = false;
    return *this;
  }
  CsvText& numberedHeader(std::string_view prefix, int first, int last) {
    for (int i = first; i <= last; ++i) {
      separate();
      for (char c : prefix) put(c);
      number(i);
    }
    return *this;
  }
  void endLine() {
    put('\n');
    atLineStart_ = true;
    if (used_ >= kPieceSize) handOn();
  }
  // The whole text of a file built in memory.
  const std::string& text() {
    handOn();
    return text_;
  }

 private:
  static constexpr std::size_t kPieceSize = 60 * 1024;
  // Room past a piece's size for the rest of its last line; a piece ends
  // inside a line only when that line is longer than this.
  static constexpr std::size_t kLongestLine = 4 * 1024;
  static constexpr std::size_t kLongestNumber = 32;

  char* end() { return buffer_.data() + used_; }
  char* limit() { return buffer_.data() + buffer_.size(); }
  void room(std::size_t bytes) {
    if (used_ + bytes > buffer_.size()) handOn();
  }
  void number(long long value) {
    room(kLongestNumber);
    used_ = static_cast<std::size_t>(std::to_chars(end(), limit(), value).ptr - buffer_.data());
  }
  void put(char c) {
    room(1);
    buffer_[used_++] = c;
  }
  // `value` after its separator at `out`, with room for its whole block;
  // the end of what was written. Kept in locals until finishAppends, which
  // the compiler cannot do for members written through a char pointer.
  static char* append(char* out, const ShortText& value, bool& lineStart) {
    if (!lineStart) *out++ = ',';
    lineStart = false;
    std::memcpy(out, value.bytes.data(), ShortText::kBytes);
    return out + value.length;
  }
  void finishAppends(char* out, bool lineStart) {
    used_ = static_cast<std::size_t>(out - buffer_.data());
    atLineStart_ = lineStart;
  }
  void separate() {
    if (!atLineStart_) put(',');
    atLineStart_ = false;
  }
  // The buffer to `out`, or onto the text in memory.
  void handOn() {
    if (used_ == 0) return;
    const std::string_view piece(buffer_.data(), used_);
    if (out_ != nullptr) {
      (*out_)(piece);
    } else {
      text_ += piece;
    }
    used_ = 0;
  }

  const CsvPieces* out_ = nullptr;
  std::array<char, kPieceSize + kLongestLine> buffer_;
  std::size_t used_ = 0;
  std::string text_;
  bool atLineStart_ = true;
};

}  // namespace mirrabel
