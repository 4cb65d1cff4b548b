/*
 * Lets a second start of the program have the running window brought to the front, over a local
 * stream socket. The asking side connects, sends one request line and takes the answering line as
 * its result. On the listening side one thread waits on the socket and on a pipe, and serves one
 * client at a time, calling `raise` before it answers. Ending the listener writes to the pipe,
 * joins the thread and only then removes the socket file.
 */
#include "app/WindowRaise.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include "base/FileDescriptor.h"
#include "base/Quoted.h"
#include "base/SystemError.h"

namespace mirrabel {

namespace {

// The newline belongs to each constant because readLine keeps it, and the lines are compared
// whole.
constexpr std::string_view kRequest = "raise\n";
constexpr std::string_view kRaised = "raised\n";
constexpr std::string_view kNotRaised = "not raised\n";

// How long either side waits for the other's line: a window that is busy
// painting answers within a frame; one that hangs must not hang the start.
constexpr timeval kAnswerTimeout{2, 0};

bool socketAddress(const std::filesystem::path& socket, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  const std::string& name = socket.native();
  // The terminating zero must fit too: with the 108 bytes Linux gives sun_path, a name of 107
  // bytes passes and one of 108 is refused.
  if (name.size() >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
  return true;
}

void setTimeouts(int fd) {
  ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &kAnswerTimeout, sizeof kAnswerTimeout);
  ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &kAnswerTimeout, sizeof kAnswerTimeout);
}

// One line of at most a few bytes, or the empty string.
std::string readLine(int fd) {
  char text[32] = {};
  std::size_t got = 0;
  // A stream may deliver the line in pieces, so reading goes on to the newline. A timeout, an
  // error or a closed peer ends it with what has arrived, and a partial line matches no expected
  // one.
  while (got < sizeof text) {
    const ssize_t n = ::recv(fd, text + got, sizeof text - got, 0);
    if (n <= 0) break;
    got += static_cast<std::size_t>(n);
    if (text[got - 1] == '\n') break;
  }
  return std::string(text, got);
}

bool sendAll(int fd, std::string_view text) {
  // MSG_NOSIGNAL turns a vanished peer into an error return; without it SIGPIPE would by default
  // end the process.
  return ::send(fd, text.data(), text.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(text.size());
}

// Only the user's own processes may ask; the folder already keeps others
// out, the peer's credentials make sure.
bool fromThisUser(int fd) {
  ucred peer{};
  socklen_t size = sizeof peer;
  return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::getuid();
}

}  // namespace

std::optional<std::filesystem::path> raiseSocketPath(const std::filesystem::path& lockFile) {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || runtime[0] != '/') return std::nullopt;
  struct stat lock {};
  if (::stat(lockFile.c_str(), &lock) != 0) return std::nullopt;
  char name[64];
  // Device 0x801 and inode 0x1a2b give mirrabel-801-1a2b.socket. Two numbers of 16 hex digits make
  // 49 characters, which fits.
  std::snprintf(name, sizeof name, "mirrabel-%llx-%llx.socket",
                static_cast<unsigned long long>(lock.st_dev),
                static_cast<unsigned long long>(lock.st_ino));
  const std::filesystem::path socket = std::filesystem::path(runtime) / name;
  sockaddr_un address;
  if (!socketAddress(socket, address)) return std::nullopt;
  return socket;
}

struct RaiseListener::Impl {
  std::filesystem::path socket;
  FileDescriptor listening;
  FileDescriptor stopRead;
  FileDescriptor stopWrite;
  ino_t socketInode = 0;
  std::function<bool()> raise;
  std::thread thread;

  void answer(int fd) const {
    setTimeouts(fd);
    if (!fromThisUser(fd)) return;
    if (readLine(fd) != kRequest) return;
    [[maybe_unused]] const bool sent = sendAll(fd, raise() ? kRaised : kNotRaised);
  }

  void serve() const {
    pollfd waiting[2] = {{listening.get(), POLLIN, 0}, {stopRead.get(), POLLIN, 0}};
    while (true) {
      if (::poll(waiting, 2, -1) < 0) {
        if (errno == EINTR) continue;
        return;
      }
      // Looked at before the listening socket, so that a stop wins over clients still waiting.
      if (waiting[1].revents != 0) return;
      if ((waiting[0].revents & POLLIN) == 0) continue;
      FileDescriptor peer(::accept4(listening.get(), nullptr, nullptr, SOCK_CLOEXEC));
      if (peer.valid()) answer(peer.get());
    }
  }
};

RaiseListener::RaiseListener(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

RaiseListener::~RaiseListener() {
  const char stop = 1;
  [[maybe_unused]] const ssize_t put = ::write(impl_->stopWrite.get(), &stop, 1);
  // The thread uses the Impl through a plain pointer, so it must have ended before the members go;
  // a `raise` under way is waited for.
  if (impl_->thread.joinable()) impl_->thread.join();
  // Removed only while it is still the socket made here.
  struct stat now {};
  if (::lstat(impl_->socket.c_str(), &now) == 0 && now.st_ino == impl_->socketInode &&
      S_ISSOCK(now.st_mode)) {
    ::unlink(impl_->socket.c_str());
  }
}

Result<std::unique_ptr<RaiseListener>> RaiseListener::listen(const std::filesystem::path& socket,
                                                             std::function<bool()> raise) {
  sockaddr_un address;
  if (!socketAddress(socket, address)) {
    return Error("the name " + quotedName(socket.string()) + " is too long for a socket");
  }
  auto impl = std::make_unique<Impl>();
  impl->socket = socket;
  impl->raise = std::move(raise);
  impl->listening = FileDescriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
  if (!impl->listening.valid()) return systemError("cannot make a socket", errno);
  // A socket left by a window that was killed; never anything else.
  struct stat old {};
  // bind refuses a name that exists. A file of another kind is left alone, and bind then reports
  // it.
  if (::lstat(socket.c_str(), &old) == 0 && S_ISSOCK(old.st_mode)) ::unlink(socket.c_str());
  if (::bind(impl->listening.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
          0 ||
      ::listen(impl->listening.get(), 4) != 0) {
    return systemError("cannot listen on " + quotedName(socket.string()), errno);
  }
  struct stat made {};
  // Read through the path, since fstat on the descriptor would give the inode of the socket
  // itself, not of its file.
  if (::lstat(socket.c_str(), &made) == 0) impl->socketInode = made.st_ino;
  int stop[2];
  // No RaiseListener exists yet to remove the socket file, so a failure here has to do it.
  if (::pipe2(stop, O_CLOEXEC) != 0) {
    ::unlink(socket.c_str());
    return systemError("cannot make a pipe", errno);
  }
  impl->stopRead = FileDescriptor(stop[0]);
  impl->stopWrite = FileDescriptor(stop[1]);
  // Moving the unique_ptr below leaves the Impl where it is, so this pointer stays good. The
  // thread starts last, once the fields it reads are set.
  const Impl* serving = impl.get();
  impl->thread = std::thread([serving] { serving->serve(); });
  return std::make_unique<RaiseListener>(std::move(impl));
}

bool askWindowToRaise(const std::filesystem::path& socket, std::chrono::milliseconds patience) {
  sockaddr_un address;
  if (!socketAddress(socket, address)) return false;
  // The first window holds the lock a moment before it listens.
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (true) {
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (!fd.valid()) return false;
    setTimeouts(fd.get());
    if (::connect(fd.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0) {
      return sendAll(fd.get(), kRequest) && readLine(fd.get()) == kRaised;
    }
    // ENOENT means no socket file yet, ECONNREFUSED one that nobody listens on, as between bind
    // and listen; other errors end the wait. The deadline is checked after a try, so even a
    // patience of zero makes one attempt.
    if ((errno != ENOENT && errno != ECONNREFUSED) || std::chrono::steady_clock::now() > deadline) {
      return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
}

}  // namespace mirrabel
