#include "base/OutputSink.h"

#include <cerrno>
#include <cstring>

#include "base/SystemCalls.h"

namespace mirrabel {

namespace {

// 0 when every byte is written, else the errno.
int writeAll(int fd, const char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t put = sys::write(fd, bytes + done, size - done);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return errno;
    done += static_cast<std::size_t>(put);
  }
  return 0;
}

}  // namespace

void OutputSink::write(std::string_view bytes) {
  if (failure_ != 0) return;
  // A large piece with nothing before it goes to the file as it is, uncopied.
  if (used_ == 0 && bytes.size() >= buffer_.size() / 2) {
    failure_ = writeAll(fd_, bytes.data(), bytes.size());
    return;
  }
  if (used_ + bytes.size() > buffer_.size()) {
    writeBuffered();
    if (failure_ != 0) return;
    // A piece larger than the buffer goes to the file as it is.
    if (bytes.size() > buffer_.size()) {
      failure_ = writeAll(fd_, bytes.data(), bytes.size());
      return;
    }
  }
  std::memcpy(buffer_.data() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

int OutputSink::finish() {
  writeBuffered();
  return failure_;
}

void OutputSink::writeBuffered() {
  if (failure_ == 0 && used_ > 0) failure_ = writeAll(fd_, buffer_.data(), used_);
  used_ = 0;
}

}  // namespace mirrabel
