#pragma once

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

namespace mirrabel::fixtures {

// A tmpfs of the test's own, `size` as mount takes it ("size=12k"), mounted
// over a folder (made when missing) and taken away at the end. CI runs as
// root, where only a file system of its own can be full or read-only.
class SmallFileSystem {
 public:
  SmallFileSystem(const std::filesystem::path& at, std::string size)
      : at_(at), size_(std::move(size)) {
    std::filesystem::create_directories(at);
    if (::mount("tmpfs", at.c_str(), "tmpfs", 0, size_.c_str()) != 0) {
      problem_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    }
  }
  ~SmallFileSystem() {
    if (problem_.empty()) ::umount2(at_.c_str(), MNT_DETACH);
  }
  SmallFileSystem(const SmallFileSystem&) = delete;
  SmallFileSystem& operator=(const SmallFileSystem&) = delete;

  // Empty when mounted.
  const std::string& problem() const { return problem_; }
  bool makeReadOnly() {
    return ::mount(nullptr, at_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, size_.c_str()) == 0;
  }

 private:
  std::filesystem::path at_;
  std::string size_;
  std::string problem_;
};

}  // namespace mirrabel::fixtures
