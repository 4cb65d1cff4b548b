#pragma once

#include <signal.h>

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
  // Tracks nothing until track().
  RemovedIfInterrupted() = default;
  ~RemovedIfInterrupted();
  RemovedIfInterrupted(const RemovedIfInterrupted&) = delete;
  RemovedIfInterrupted& operator=(const RemovedIfInterrupted&) = delete;

  // From now on `name` in the open folder `folder` (which must stay open
  // meanwhile) is removed if a signal comes. Call it while SignalsHeld
  // holds the signals off since before the temporary was made, so that none
  // falls between its making and this.
  void track(int folder, const std::string& name, Kind kind = Kind::File);
  // The temporary has its final name now (or is gone): nothing to remove.
  void release();

 private:
  int slot_ = -1;
};

// Holds SIGINT, SIGTERM and SIGHUP off for its lifetime; one that came
// meanwhile is handled as it ends.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

}  // namespace mirrabel
