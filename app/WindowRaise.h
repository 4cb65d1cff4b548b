#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "base/Result.h"

namespace mirrabel {

// The socket over which a second window start asks the running window to come
// to the front: in $XDG_RUNTIME_DIR (the user's own, private folder), named
// after the device and inode of the instance lock, so that every spelling of
// one history file meets the same window. Nothing without an absolute
// $XDG_RUNTIME_DIR, a lock file to name it after, or room in a socket address.
std::optional<std::filesystem::path> raiseSocketPath(const std::filesystem::path& lockFile);

// While the window runs, answers each second start on the socket: `raise` is
// called on the listener's own thread and says whether the request was passed
// on to the window. Only the holder of the instance lock listens, so a socket
// file left by a killed window is its own to replace; it is removed when the
// listener ends.
class RaiseListener {
 public:
  static Result<std::unique_ptr<RaiseListener>> listen(const std::filesystem::path& socket,
                                                       std::function<bool()> raise);
  ~RaiseListener();
  RaiseListener(const RaiseListener&) = delete;
  RaiseListener& operator=(const RaiseListener&) = delete;

  struct Impl;
  explicit RaiseListener(std::unique_ptr<Impl> impl);

 private:
  std::unique_ptr<Impl> impl_;
};

// Asks the window listening on `socket` to come to the front, waiting up to
// `patience` for a window that holds the lock but does not listen yet: true
// when it says it did.
bool askWindowToRaise(const std::filesystem::path& socket,
                      std::chrono::milliseconds patience = std::chrono::seconds(2));

}  // namespace mirrabel
