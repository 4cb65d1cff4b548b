#pragma once

#include <cstddef>
#include <cstdint>

namespace mirrabel::gfx {

constexpr std::uint64_t kAdlerModulus = 65521;

// Adler-32's two sums of a stretch of bytes: s1 their sum (plus the 1 the
// checksum starts from), s2 the sum of the s1 after each byte, both modulo
// 65521.
struct AdlerSums {
  std::uint64_t s1;
  std::uint64_t s2;

  // `next`, a stretch of `length` bytes summed from zero, appended.
  void append(const AdlerSums& next, std::uint64_t length) {
    s2 = (s2 + (length % kAdlerModulus) * s1 + next.s2) % kAdlerModulus;
    s1 = (s1 + next.s1) % kAdlerModulus;
  }
};

// The sums of the `length` bytes from `bytes`, summed from zero: 16 bytes at
// a time where SSE2 is (every x86-64), so that a row of a screen costs a few
// dozen steps.
AdlerSums adlerSumsOf(const std::uint8_t* bytes, std::size_t length);

}  // namespace mirrabel::gfx
