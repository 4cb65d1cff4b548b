#pragma once

#include <cstdio>
#include <cstdlib>

#include "base/Result.h"

namespace mirrabel::fuzz {

// A libFuzzer target's answer to a failed check: the reason on standard
// error, then an abort, so that libFuzzer keeps the input.
template <typename T>
int abortOnFault(const char* target, const Result<T>& checked) {
  if (checked) return 0;
  std::fprintf(stderr, "%s: %s\n", target, checked.error().message().c_str());
  std::abort();
}

}  // namespace mirrabel::fuzz
