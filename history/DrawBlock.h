#pragma once

#include <cstdint>
#include <span>

// The shipped draw store block, byte for byte, compiled into the history
// library from history/draw_history.bin (cmake/Resources.cmake), which
// tools/make_draws writes.
namespace mirrabel::embedded {

extern const std::span<const std::uint8_t> draw_history_bin;

}  // namespace mirrabel::embedded
