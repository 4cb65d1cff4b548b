#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "base/Result.h"
#include "platform/Surface.h"

// The one part of the platform built on libpng. The program itself reads no
// PNG (its pictures are compiled in already decoded, its screenshots are made
// by encodePng), so only the tests and the tools link it.
namespace mirrabel::gfx {

// Any PNG colour type is accepted; transparency is dropped (composed on
// black). The error names the file, or "PNG data" for bytes in memory.
Result<Surface> readPng(const std::filesystem::path& path);
Result<Surface> readPng(std::span<const std::uint8_t> bytes);

}  // namespace mirrabel::gfx
