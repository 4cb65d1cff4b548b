#pragma once

#include <cerrno>
#include <utility>

#include "base/SystemCalls.h"

namespace mirrabel {

// Owns an open file descriptor and closes it when it goes out of scope.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      reset();
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor() { reset(); }

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

  // Closes now, so that a late write error is seen: 0, or the errno.
  int close() {
    if (fd_ < 0) return EBADF;
    const int fd = std::exchange(fd_, -1);
    return sys::close(fd) == 0 ? 0 : errno;
  }

 private:
  void reset() {
    if (fd_ >= 0) sys::close(std::exchange(fd_, -1));
  }

  int fd_ = -1;
};

}  // namespace mirrabel
