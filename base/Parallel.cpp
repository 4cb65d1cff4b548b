/*
 * Sizes parallel work to the machine.
 */
#include "base/Parallel.h"

#include <algorithm>

namespace mirrabel {

int parallelParts(int most) {
  const auto processors = static_cast<int>(std::thread::hardware_concurrency());
  // An unknown count, 0, becomes 1; the inner max keeps clamp's bounds ordered.
  return std::clamp(processors, 1, std::max(1, most));
}

}  // namespace mirrabel
