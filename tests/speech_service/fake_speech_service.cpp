// A stand-in for the desktop's speech service library, for the tests: it
// takes the connection and writes each text it is given as one line of the
// file that MIRRABEL_TEST_SPEECH_LOG names; with MIRRABEL_TEST_SPEECH_REFUSE
// set it refuses the connection, giving that variable's value as the reason.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

int connection = 0;

}  // namespace

extern "C" {

__attribute__((visibility("default"))) void* spd_open2(const char*, const char*, const char*, int,
                                                       const void*, int, char** error) {
  if (const char* refusal = std::getenv("MIRRABEL_TEST_SPEECH_REFUSE")) {
    if (error != nullptr) *error = ::strdup(refusal);
    return nullptr;
  }
  return &connection;
}

__attribute__((visibility("default"))) int spd_say(void*, int, const char* text) {
  const char* log = std::getenv("MIRRABEL_TEST_SPEECH_LOG");
  if (log == nullptr) return 0;
  const int fd = ::open(log, O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (fd < 0) return -1;
  const std::string line = std::string(text) + "\n";
  const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  ::close(fd);
  return written ? 1 : -1;
}

__attribute__((visibility("default"))) void spd_close(void*) {}

}  // extern "C"
