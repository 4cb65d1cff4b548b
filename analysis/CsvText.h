#pragma once

#include <charconv>
#include <string>
#include <string_view>

namespace mirrabel {

// One CSV file built in memory, a field at a time.
class CsvText {
 public:
  CsvText& field(long long value) {
    separate();
    text_ += std::to_string(value);
    return *this;
  }
  // Full precision, as %.17g writes it.
  CsvText& figure(double value) {
    separate();
    char buffer[32];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 17);
    text_.append(buffer, written.ptr);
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
  }
  const std::string& text() const { return text_; }

 private:
  void separate() {
    if (!atLineStart_) text_ += ',';
    atLineStart_ = false;
  }

  std::string text_;
  bool atLineStart_ = true;
};

}  // namespace mirrabel
