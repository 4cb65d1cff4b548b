#pragma once

#include <string>

namespace mirrabel {

// While one of these lives, SIGINT, SIGTERM and SIGHUP remove the temporary
// it names (a file, or a folder and the files in it) and end the process
// with exit code 128 + the signal, so that an interrupted write leaves
// nothing behind; once the last one is gone the signals act as before.
// The handler only makes system calls that are safe in a signal handler.
class RemovedIfInterrupted {
 public:
  enum class Kind { File, Folder };
  // `name` in the open folder `folder`, which must stay open meanwhile.
  RemovedIfInterrupted(int folder, const std::string& name, Kind kind = Kind::File);
  ~RemovedIfInterrupted();
  RemovedIfInterrupted(const RemovedIfInterrupted&) = delete;
  RemovedIfInterrupted& operator=(const RemovedIfInterrupted&) = delete;

  // The temporary has its final name now (or is gone): nothing to remove.
  void release();

 private:
  int slot_ = -1;
};

}  // namespace mirrabel
