#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Surface.h"

namespace mirrabel::gfx {

// A picture as the image data of a palette PNG: its colours, and the zlib
// stream of its rows (each a filter byte, none, then one index a pixel).
struct IndexedRows {
  std::vector<std::uint32_t> palette;  // 0x00bbggrr, in the order of first appearance
  std::vector<std::uint8_t> stream;
};

// The widest picture written so: a copy from one row up reaches no further
// back than a deflate window.
constexpr int kWidestIndexedRows = 32767;

// `surface` compressed for speed: the pixels are compared, not the bytes
// they become, and a run of one colour or a stretch that repeats the row
// above costs one copy whatever its length, so that a screen's time follows
// its few thousand such pieces, not its 300,000 pixels.
// Nothing when it has more colours than a palette holds or is wider than
// kWidestIndexedRows.
std::optional<IndexedRows> compressIndexedRows(const Surface& surface);

}  // namespace mirrabel::gfx
