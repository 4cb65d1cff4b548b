#pragma once

#include <cstdint>
#include <span>

// The shipped draw store block, byte for byte, compiled into the program
// from resources/draw_history.bin (cmake/Resources.cmake). A library of its
// own that needs nothing, so that the draw store needs no other resource.
namespace mirrabel::embedded {

extern const std::span<const std::uint8_t> draw_history_bin;

}  // namespace mirrabel::embedded
