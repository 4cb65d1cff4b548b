#pragma once

#include <cstring>
#include <string>

#include "base/Result.h"

namespace mirrabel {

// "<what>: <the system's text for errno value `error`>".
inline Error systemError(const std::string& what, int error) {
  return Error(what + ": " + std::strerror(error));
}

}  // namespace mirrabel
