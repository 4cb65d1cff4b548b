/*
 * Keeps a fixed table of temporaries that a signal handler deletes before it ends the process.
 * Tracking fills a free slot and marks it used last, and the handler skips unused slots, so it
 * needs no lock. The first slot taken installs the handlers; the last one released puts the
 * earlier actions back.
 */
#include "base/InterruptCleanup.h"

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstring>

namespace mirrabel {

namespace {

constexpr std::array<int, 3> kSignals{SIGINT, SIGTERM, SIGHUP};

// A few temporaries are written at once at most (an analyses folder and the
// file being written into it); more than these are simply not cleaned.
constexpr int kSlots = 8;

struct Slot {
  std::atomic<bool> used{false};
  int folder = -1;
  RemovedIfInterrupted::Kind kind = RemovedIfInterrupted::Kind::File;
  char name[NAME_MAX + 1] = {};
};

std::array<Slot, kSlots> slots;
int slotsInUse = 0;
std::array<struct sigaction, kSignals.size()> previousActions;

// Every entry of the open folder `fd` but "." and "..", removed: the
// folders the program stages hold files only.
void emptyFolder(int fd) {
  alignas(8) char buffer[4096];
  for (;;) {
    // The raw call fills a stack buffer, since opendir and readdir may allocate, which a signal
    // handler must not do. 0 is the end and a negative result an error; both stop the loop.
    const long got = ::syscall(SYS_getdents64, fd, buffer, sizeof buffer);
    if (got <= 0) return;
    for (long at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
      const char* name = entry->d_name;
      if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0) ::unlinkat(fd, name, 0);
      // Records vary in length, so each one says where the next begins.
      at += entry->d_reclen;
    }
  }
}

// _exit skips destructors and exit handlers, which are not safe to run here. SIGINT (2) gives exit
// code 130.
void removeAndExit(int signal) {
  for (Slot& slot : slots) {
    if (!slot.used.load()) continue;
    if (slot.kind == RemovedIfInterrupted::Kind::Folder) {
      // O_NOFOLLOW keeps a link standing at the name from leading the emptying into another
      // folder.
      const int fd = ::openat(slot.folder, slot.name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
      if (fd >= 0) {
        emptyFolder(fd);
        ::close(fd);
      }
      ::unlinkat(slot.folder, slot.name, AT_REMOVEDIR);
    } else {
      ::unlinkat(slot.folder, slot.name, 0);
    }
  }
  ::_exit(128 + signal);
}

void installHandlers() {
  struct sigaction action {};
  action.sa_handler = removeAndExit;
  ::sigemptyset(&action.sa_mask);
  // A second of these signals waits while the handler runs, so it cannot cut the removal short.
  for (const int signal : kSignals) ::sigaddset(&action.sa_mask, signal);
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    ::sigaction(kSignals[i], &action, &previousActions[i]);
  }
}

void restoreHandlers() {
  for (std::size_t i = 0; i < kSignals.size(); ++i) {
    ::sigaction(kSignals[i], &previousActions[i], nullptr);
  }
}

}  // namespace

void RemovedIfInterrupted::track(int folder, const std::string& name, Kind kind) {
  release();
  // A longer name would overflow the slot's array, so it stays untracked.
  if (name.size() > NAME_MAX) return;
  for (int i = 0; i < kSlots; ++i) {
    Slot& slot = slots[static_cast<std::size_t>(i)];
    if (slot.used.load()) continue;
    slot.folder = folder;
    slot.kind = kind;
    std::memcpy(slot.name, name.c_str(), name.size() + 1);
    if (slotsInUse++ == 0) installHandlers();
    slot.used.store(true);
    slot_ = i;
    return;
  }
}

RemovedIfInterrupted::~RemovedIfInterrupted() {
  release();
}

SignalsHeld::SignalsHeld() {
  sigset_t held;
  ::sigemptyset(&held);
  for (const int signal : kSignals) ::sigaddset(&held, signal);
  ::sigprocmask(SIG_BLOCK, &held, &previous_);
}

// Restoring the saved mask, not unblocking, lets an inner holder end while an outer one still
// holds.
SignalsHeld::~SignalsHeld() {
  ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

void RemovedIfInterrupted::release() {
  // The destructor after an explicit release must not lower the count twice.
  if (slot_ < 0) return;
  slots[static_cast<std::size_t>(slot_)].used.store(false);
  slot_ = -1;
  if (--slotsInUse == 0) restoreHandlers();
}

}  // namespace mirrabel
