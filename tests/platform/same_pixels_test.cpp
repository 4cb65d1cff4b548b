#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/png/AdlerSums.h"
#include "platform/png/SamePixels.h"

namespace mirrabel::gfx {
namespace {

// Stretches of every length from 1 to 40 pixels (3 to 120 bytes: shorter
// than one compare, across its 16-byte and 64-byte steps, with a tail), each
// with one byte changed at every place in turn, or none.
TEST(SamePixels, FindsTheFirstPixelThatDiffersAtEveryPlaceAndLength) {
  for (std::size_t count = 1; count <= 40; ++count) {
    std::vector<Color> a(count);
    for (std::size_t x = 0; x < count; ++x) {
      a[x] = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(3 * x), 200};
    }
    EXPECT_EQ(samePixels(a.data(), std::vector<Color>(a).data(), count), count) << count;
    for (std::size_t byte = 0; byte < 3 * count; ++byte) {
      std::vector<Color> b = a;
      reinterpret_cast<std::uint8_t*>(b.data())[byte] ^= 0x40;
      EXPECT_EQ(samePixels(a.data(), b.data(), count), byte / 3)
          << count << " pixels, byte " << byte << " changed";
    }
  }
}

// A run is a row compared with itself one pixel on: runs of every length
// that end at every place of a row, across the steps of the compare.
TEST(SamePixels, ARowComparedWithItselfOnePixelOnGivesItsRun) {
  const Color paper{192, 192, 192};
  const Color ink{192, 192, 0};
  for (std::size_t width = 2; width <= 90; ++width) {
    for (std::size_t end = 1; end <= width; ++end) {
      std::vector<Color> row(width, paper);
      for (std::size_t x = end; x < width; ++x) row[x] = ink;
      // The pixels equal to the one before them from pixel 1 on, before the ink.
      EXPECT_EQ(samePixels(row.data() + 1, row.data(), width - 1), end - 1)
          << width << " pixels, ink from " << end;
    }
  }
}

// The sums of a stretch appended to Adler-32's starting sums give the
// checksum zlib computes, at lengths around the 16-byte steps and for a
// stretch long enough to need reducing on the way (a megabyte and more of
// the largest byte).
TEST(AdlerSums, AppendedToTheStartTheyAreZlibsChecksum) {
  const std::vector<std::uint8_t> bytes = [] {
    std::vector<std::uint8_t> made(3 << 20);
    for (std::size_t i = 0; i < made.size(); ++i) {
      made[i] = static_cast<std::uint8_t>(i * 37 + i / 251);
    }
    return made;
  }();
  const std::vector<std::uint8_t> largest(bytes.size(), 255);
  std::vector<std::size_t> lengths;
  for (std::size_t length = 0; length <= 70; ++length) lengths.push_back(length);
  lengths.insert(lengths.end(), {641, 32768, (1 << 20) + 17, bytes.size()});
  for (const std::vector<std::uint8_t>* data : {&bytes, &largest}) {
    for (const std::size_t length : lengths) {
      AdlerSums sums{1, 0};
      sums.append(adlerSumsOf(data->data(), length), length);
      const auto expected = static_cast<std::uint32_t>(
          ::adler32(::adler32(0, nullptr, 0), data->data(), static_cast<uInt>(length)));
      EXPECT_EQ((sums.s2 << 16) | sums.s1, expected)
          << length << " bytes" << (data == &largest ? " of 255" : "");
    }
  }
}

}  // namespace
}  // namespace mirrabel::gfx
