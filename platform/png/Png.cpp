#include "platform/png/Png.h"

#include <string>
#include <vector>

#include "base/AtomicFile.h"

namespace mirrabel::gfx {

Result<void> writePng(const Surface& surface, const std::filesystem::path& path,
                      const OutputGuard& guard) {
  // Encoded in memory first, so that the file reaches the disk whole.
  const Result<std::vector<std::uint8_t>> encoded = encodePng(surface);
  if (!encoded) return Error(path.string() + ": " + encoded.error().message());
  return writeOutputAtomically(path, *encoded, guard);
}

}  // namespace mirrabel::gfx
