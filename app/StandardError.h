#pragma once

#include <cstdio>
#include <string>

namespace mirrabel {

// One line for the user on standard error: "mirrabel: <line>".
inline void sayOnStderr(const std::string& line) {
  std::fprintf(stderr, "mirrabel: %s\n", line.c_str());
}

}  // namespace mirrabel
