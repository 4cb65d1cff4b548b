#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "base/AtomicFile.h"
#include "base/Result.h"
#include "platform/Surface.h"

namespace mirrabel::gfx {

// `surface` as the bytes of a PNG file that holds every pixel exactly: with a
// palette of its colours, one byte a pixel, when it has at most 256 (and is
// at most kWidestIndexedRows wide), else as 8-bit RGB. Made for speed rather
// than size: no row filter, and the palette rows compressed from runs and
// stretches that repeat the row above (IndexedRows), the RGB ones at zlib's
// fastest level.
Result<std::vector<std::uint8_t>> encodePng(const Surface& surface);

// Writes `surface` as encodePng makes it, as an output (writeOutputAtomically).
// The error names the file.
Result<void> writePng(const Surface& surface, const std::filesystem::path& path,
                      const OutputGuard& guard = {});

}  // namespace mirrabel::gfx
