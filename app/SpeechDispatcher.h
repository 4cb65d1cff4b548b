#pragma once

#include <memory>

#include "app/Speech.h"
#include "base/Result.h"

namespace mirrabel {

// The library of the desktop's speech service (Debian's libspeechd2).
inline constexpr const char* kSpeechLibrary = "libspeechd.so.2";

// A voice on the desktop's speech service: loads `library` and opens a
// connection, starting the service if it is not running. The library is
// looked for only here, when speech is first asked for, so that the program
// runs, and its package installs, without it. The error is the one line
// saying why the program cannot speak.
Result<std::unique_ptr<Voice>> openSpeechDispatcher(const char* library = kSpeechLibrary);

}  // namespace mirrabel
