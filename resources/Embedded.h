#pragma once

#include <cstdint>
#include <span>

// Pictures of resources/ compiled into this library (cmake/Resources.cmake).
namespace mirrabel::embedded {

// The main window's picture BITMAP_1 and the icon QM, as PNG files
// (tools/make_pictures.cpp draws them).
extern const std::span<const std::uint8_t> bitmap_1_png;
extern const std::span<const std::uint8_t> qm_icon_png;

}  // namespace mirrabel::embedded
