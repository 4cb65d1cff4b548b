#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "platform/Color.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mirrabel::gfx {

static_assert(sizeof(Color) == 3, "a surface's pixels are packed RGB rows");

// How many of the `count` pixels from `a` on equal those from `b`, compared
// as bytes: the first byte that differs lies in the first pixel that does.
// The stretches may overlap (a run is a row compared with itself one pixel
// on). Every x86-64 has SSE2, which compares 16 bytes at once; elsewhere
// eight at a time.
inline std::size_t samePixels(const Color* a, const Color* b, std::size_t count) {
  const auto* x = reinterpret_cast<const std::uint8_t*>(a);
  const auto* y = reinterpret_cast<const std::uint8_t*>(b);
  const std::size_t bytes = count * sizeof(Color);
  std::size_t i = 0;
#if defined(__SSE2__)
  const auto load = [](const std::uint8_t* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  };
  const auto equal = [&](std::size_t at) { return _mm_cmpeq_epi8(load(x + at), load(y + at)); };
  // One bit a byte, set where they are equal.
  const auto bits = [](__m128i equalBytes) {
    return static_cast<unsigned>(_mm_movemask_epi8(equalBytes));
  };
  constexpr unsigned kAllEqual = 0xffff;
  const auto firstDifferent = [](std::size_t at, unsigned equalBits) {
    return (at + static_cast<std::size_t>(std::countr_one(equalBits))) / sizeof(Color);
  };
  // One 16-byte compare: the first pixel that differs, or nothing.
  const auto differentIn = [&](std::size_t at, std::size_t& pixel) {
    const unsigned equalBits = bits(equal(at));
    if (equalBits == kAllEqual) return false;
    pixel = firstDifferent(at, equalBits);
    return true;
  };
  std::size_t pixel = 0;
  if (bytes >= 16) {
    // Most stretches end within a few pixels: the first 16 bytes alone.
    if (differentIn(0, pixel)) return pixel;
    i = 16;
    // Then 64 bytes a step, where long stretches spend their time; the four
    // compares of the step that holds a difference make one mask.
    for (; i + 64 <= bytes; i += 64) {
      const __m128i e0 = equal(i);
      const __m128i e1 = equal(i + 16);
      const __m128i e2 = equal(i + 32);
      const __m128i e3 = equal(i + 48);
      if (bits(_mm_and_si128(_mm_and_si128(e0, e1), _mm_and_si128(e2, e3))) != kAllEqual) {
        const std::uint64_t equalBits = std::uint64_t{bits(e0)} | (std::uint64_t{bits(e1)} << 16) |
                                        (std::uint64_t{bits(e2)} << 32) |
                                        (std::uint64_t{bits(e3)} << 48);
        return (i + static_cast<std::size_t>(std::countr_one(equalBits))) / sizeof(Color);
      }
    }
    for (; i + 16 <= bytes; i += 16) {
      if (differentIn(i, pixel)) return pixel;
    }
    // The last 16 bytes, some of them compared already: those are equal, so
    // the first difference found is past them.
    if (i < bytes && differentIn(bytes - 16, pixel)) return pixel;
    return count;
  }
#endif
  for (; i + 8 <= bytes; i += 8) {
    std::uint64_t u;
    std::uint64_t v;
    std::memcpy(&u, x + i, 8);
    std::memcpy(&v, y + i, 8);
    if (u != v) {
      // The first byte that differs is the lowest of a little-endian word;
      // elsewhere it is found below, one at a time.
      if constexpr (std::endian::native == std::endian::little) {
        return (i + static_cast<std::size_t>(std::countr_zero(u ^ v)) / 8) / sizeof(Color);
      }
      break;
    }
  }
  while (i < bytes && x[i] == y[i]) ++i;
  return i / sizeof(Color);
}

}  // namespace mirrabel::gfx
