#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <functional>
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
  // A field written already, as it stands.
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
