#pragma once

#include <ostream>

#include "core/ScreenModes.h"

namespace mirrabel {

// Failures show a mode by its number, as the state file does.
inline void PrintTo(ScreenMode mode, std::ostream* out) {
  *out << "mode " << modeNumber(mode);
}

}  // namespace mirrabel
