#pragma once

#include <string>

#include "base/Result.h"

namespace mirrabel::fixtures {

// The error's one line, or "" on success, so that a table of cases can hold
// successes and failures alike.
template <typename T>
std::string errorText(const Result<T>& result) {
  return result ? std::string() : result.error().message();
}

}  // namespace mirrabel::fixtures
