#include "platform/png/AdlerSums.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace mirrabel::gfx {

namespace {

// Sums of at most this many bytes fit the 32-bit lanes below: each of the
// 16-byte blocks adds at most 255 times 0 + 1 + ... + 15 to them.
constexpr std::size_t kLongestUnreduced = 1 << 20;

}  // namespace

AdlerSums adlerSumsOf(const std::uint8_t* bytes, std::size_t length) {
  // s2 is the sum of each byte times the bytes from it to the end, itself
  // included: the byte at j counts length - j times.
  std::uint64_t s1 = 0;
  std::uint64_t s2 = 0;
  std::size_t j = 0;
#if defined(__SSE2__)
  while (length - j >= 16) {
    const std::size_t blocks = std::min((length - j) / 16, kLongestUnreduced / 16);
    // Over the blocks, each byte at k of block i counts 16 (blocks - i) - k
    // times: the first part is the sum of the blocks' sums after each block,
    // the second their bytes weighed by k.
    const __m128i zero = _mm_setzero_si128();
    const __m128i lowWeights = _mm_setr_epi16(0, 1, 2, 3, 4, 5, 6, 7);
    const __m128i highWeights = _mm_setr_epi16(8, 9, 10, 11, 12, 13, 14, 15);
    __m128i sum = zero;         // two 64-bit lanes
    __m128i sumOfSums = zero;   // two 64-bit lanes
    __m128i weighedByK = zero;  // four 32-bit lanes
    for (std::size_t i = 0; i < blocks; ++i) {
      const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + j + 16 * i));
      sum = _mm_add_epi64(sum, _mm_sad_epu8(v, zero));
      sumOfSums = _mm_add_epi64(sumOfSums, sum);
      weighedByK =
          _mm_add_epi32(weighedByK, _mm_madd_epi16(_mm_unpacklo_epi8(v, zero), lowWeights));
      weighedByK =
          _mm_add_epi32(weighedByK, _mm_madd_epi16(_mm_unpackhi_epi8(v, zero), highWeights));
    }
    alignas(16) std::uint64_t sums[2];
    alignas(16) std::uint64_t sumsOfSums[2];
    alignas(16) std::uint32_t weighed[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(sums), sum);
    _mm_store_si128(reinterpret_cast<__m128i*>(sumsOfSums), sumOfSums);
    _mm_store_si128(reinterpret_cast<__m128i*>(weighed), weighedByK);
    const std::uint64_t blockSum = sums[0] + sums[1];
    const std::uint64_t blockS2 =
        16 * (sumsOfSums[0] + sumsOfSums[1]) -
        (std::uint64_t{weighed[0]} + weighed[1] + weighed[2] + weighed[3]);
    // Each byte of the blocks also counts once for every byte after them.
    const std::size_t after = length - j - 16 * blocks;
    s2 = (s2 + blockS2 + (blockSum % kAdlerModulus) * (after % kAdlerModulus)) % kAdlerModulus;
    s1 = (s1 + blockSum) % kAdlerModulus;
    j += 16 * blocks;
  }
#endif
  for (; j < length; ++j) {
    s1 += bytes[j];
    s2 += std::uint64_t{bytes[j]} * (length - j);
  }
  return {s1 % kAdlerModulus, s2 % kAdlerModulus};
}

}  // namespace mirrabel::gfx
