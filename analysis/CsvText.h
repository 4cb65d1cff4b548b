#pragma once

#include <charconv>
#include <functional>
#include <string>
#include <string_view>

namespace mirrabel {

// Receives the text of a CSV file in pieces of some kilobytes, each ending
// at a line's end, in order: a file of millions of figures is never held
// whole.
using CsvPieces = std::function<void(std::string_view)>;

// One CSV file written a field at a time: built whole in memory (text()),
// or handed on to `out` a few kilobytes at a time.
class CsvText {
 public:
  CsvText() = default;
  explicit CsvText(const CsvPieces& out) : out_(&out) { text_.reserve(kPieceSize + kLongestLine); }
  CsvText(const CsvText&) = delete;
  CsvText& operator=(const CsvText&) = delete;
  // What is left of a handed-on file goes out when the file is done.
  ~CsvText() {
    if (out_ != nullptr && !text_.empty()) (*out_)(text_);
  }

  CsvText& field(long long value) {
    separate();
    char buffer[24];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    text_.append(buffer, static_cast<std::size_t>(written.ptr - buffer));
    return *this;
  }
  // Full precision, as %.17g writes it.
  CsvText& figure(double value) {
    separate();
    char buffer[32];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    text_.append(buffer, static_cast<std::size_t>(written.ptr - buffer));
    return *this;
  }
  // Quoted, so that leading blanks survive; a quote inside is doubled.
  CsvText& quoted(std::string_view value) {
    separate();
    text_ += '"';
    for (char c : value) {
      if (c == '"') text_ += '"';
      text_ += c;
    }
    text_ += '"';
    return *this;
  }
  CsvText& empty() {
    separate();
    return *this;
  }
  CsvText& header(std::string_view names) {
    text_ += names;
    atLineStart_ = false;
    return *this;
  }
  CsvText& numberedHeader(std::string_view prefix, int first, int last) {
    for (int i = first; i <= last; ++i) {
      separate();
      text_ += prefix;
      text_ += std::to_string(i);
    }
    return *this;
  }
  void endLine() {
    text_ += '\n';
    atLineStart_ = true;
    if (out_ != nullptr && text_.size() >= kPieceSize) {
      (*out_)(text_);
      text_.clear();
    }
  }
  // The whole text of a file built in memory.
  const std::string& text() const { return text_; }

 private:
  static constexpr std::size_t kPieceSize = 60 * 1024;
  // Room for one more line past a piece's size, so that the text never grows.
  static constexpr std::size_t kLongestLine = 4 * 1024;

  void separate() {
    if (!atLineStart_) text_ += ',';
    atLineStart_ = false;
  }

  const CsvPieces* out_ = nullptr;
  std::string text_;
  bool atLineStart_ = true;
};

}  // namespace mirrabel
