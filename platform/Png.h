#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <variant>

#include "platform/Surface.h"

namespace mirrabel::gfx {

// Writes `surface` as an 8-bit RGB PNG. Returns "" on success, else a
// one-line message naming the file.
std::string writePng(const Surface& surface, const std::string& path);

// A decoded picture, or the one-line message of why there is none.
struct PngReadResult {
  std::variant<Surface, std::string> value;

  bool ok() const { return std::holds_alternative<Surface>(value); }
  const Surface& surface() const { return std::get<Surface>(value); }
  const std::string& error() const { return std::get<std::string>(value); }
};

// Any PNG colour type is accepted; transparency is dropped (composed on black).
PngReadResult readPng(const std::string& path);
PngReadResult readPng(std::span<const std::uint8_t> bytes);

}  // namespace mirrabel::gfx
