#pragma once

// Makes the file system calls of base/SystemCalls fail on a plan, for the
// length of a scope, and records what was called.

#include <cerrno>
#include <set>
#include <utility>

#include "base/SystemCalls.h"

namespace mirrabel::fixtures {

class FaultPlan {
 public:
  // Counting from 1, call `first` fails with `error`: alone, or with every
  // later call too (`andLater`). A plan with first 0 fails nothing.
  explicit FaultPlan(int first = 0, bool andLater = false, int error = EIO)
      : first_(first), andLater_(andLater), error_(error) {
    previous_ = sys::setFaultHook([this](sys::Call call) { return decide(call); });
  }
  ~FaultPlan() { sys::setFaultHook(std::move(previous_)); }
  FaultPlan(const FaultPlan&) = delete;
  FaultPlan& operator=(const FaultPlan&) = delete;

  int calls() const { return calls_; }
  const std::set<sys::Call>& kinds() const { return kinds_; }
  // Whether any call was made to fail.
  bool failedAny() const { return failedAny_; }
  bool failedASync() const { return failedASync_; }
  // Whether a flush was asked for again after one had failed.
  bool syncedAfterAFailedSync() const { return syncedAfterAFailedSync_; }

 private:
  int decide(sys::Call call) {
    ++calls_;
    kinds_.insert(call);
    const bool sync = call == sys::Call::SyncFile || call == sys::Call::SyncFolder;
    if (sync && failedASync_) syncedAfterAFailedSync_ = true;
    const bool fails = first_ > 0 && (calls_ == first_ || (andLater_ && calls_ > first_));
    if (!fails) return 0;
    failedAny_ = true;
    if (sync) failedASync_ = true;
    return error_;
  }

  int first_;
  bool andLater_;
  int error_;
  int calls_ = 0;
  std::set<sys::Call> kinds_;
  bool failedAny_ = false;
  bool failedASync_ = false;
  bool syncedAfterAFailedSync_ = false;
  sys::FaultHook previous_;
};

}  // namespace mirrabel::fixtures
