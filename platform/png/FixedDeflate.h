#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace mirrabel::gfx {

// A zlib stream of one deflate block in the fixed Huffman codes, written as
// its caller finds literals and copies: nothing is searched for and no code
// table is built, so a screen's runs cost a few instructions each.
class FixedDeflate {
  static_assert(std::endian::native == std::endian::little);

 public:
  // A code as the stream takes it: `count` bits, the first one lowest.
  struct Code {
    std::uint32_t bits;
    std::uint32_t count;
  };
  // The code of a copy's distance, 1..32768 bytes back, made once for all
  // the copies that reach as far.
  static Code distance(std::size_t bytesBack);

  FixedDeflate();

  void literal(std::uint8_t byte) {
    const Code& code = kLiterals[byte];
    put(code.bits, code.count);
  }
  // The `length` bytes (3 or more) that lie `back` before them, in pieces of
  // at most 258: as a rule one, written here.
  void copy(std::size_t length, Code back) {
    if (length > kLongestCopy) {
      longCopy(length, back);
      return;
    }
    const Code& code = kLengths[length];
    put(code.bits | (std::uint64_t{back.bits} << code.count), code.count + back.count);
  }
  // The stream closed with the Adler-32 checksum of the data it holds.
  std::vector<std::uint8_t> finish(std::uint32_t adler);

 private:
  static constexpr std::size_t kLongestCopy = 258;
  static const std::array<Code, 256> kLiterals;
  // Every copy length, 3..258, as its length code followed by its extra bits.
  static const std::array<Code, kLongestCopy + 1> kLengths;

  void longCopy(std::size_t length, Code back);

  void put(std::uint64_t bits, std::uint32_t count) {
    pending_ |= bits << pendingCount_;
    pendingCount_ += count;
    if (pendingCount_ >= 32) {
      if (used_ + 4 > out_.size()) grow();
      // The stream's bytes are the word's from its low end.
      const auto word = static_cast<std::uint32_t>(pending_);
      std::memcpy(out_.data() + used_, &word, sizeof word);
      used_ += 4;
      pending_ >>= 32;
      pendingCount_ -= 32;
    }
  }

  void grow();

  std::vector<std::uint8_t> out_;
  std::size_t used_ = 0;
  std::uint64_t pending_ = 0;
  std::uint32_t pendingCount_ = 0;
};

}  // namespace mirrabel::gfx
