#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace mirrabel {

// Takes a file's bytes in pieces, in order, and hands them to the file in
// large writes, so that a file of millions of small fields is never held
// whole in memory. The first failure is kept and every later piece dropped;
// the file writer that owns the sink reports it.
class OutputSink {
 public:
  explicit OutputSink(int fd) : fd_(fd) {}
  OutputSink(const OutputSink&) = delete;
  OutputSink& operator=(const OutputSink&) = delete;

  void write(std::string_view bytes);
  // Writes what is buffered: 0, or the errno of the first failure.
  int finish();

 private:
  void writeBuffered();

  static constexpr std::size_t kBufferSize = 64 * 1024;
  int fd_;
  int failure_ = 0;
  std::size_t used_ = 0;
  std::array<char, kBufferSize> buffer_;
};

}  // namespace mirrabel
