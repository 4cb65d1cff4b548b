#pragma once

#include <cstdint>
#include <span>

// Files of resources/ compiled into the program (cmake/Resources.cmake).
namespace mirrabel::embedded {

// The shipped draw store block, byte for byte.
extern const std::span<const std::uint8_t> draw_history_bin;

}  // namespace mirrabel::embedded
