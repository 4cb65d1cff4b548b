#include "platform/png/FixedDeflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <utility>

namespace mirrabel::gfx {

namespace {

// Huffman codes go into the stream from their first bit, which is their
// highest: stored reversed, they are written lowest bit first as the rest.
constexpr std::uint32_t reversed(std::uint32_t code, std::uint32_t count) {
  std::uint32_t out = 0;
  for (std::uint32_t i = 0; i < count; ++i) out |= ((code >> i) & 1u) << (count - 1 - i);
  return out;
}

using Code = FixedDeflate::Code;

// The fixed literal/length code of `symbol`, 0..287.
constexpr Code fixedCode(std::uint32_t symbol) {
  if (symbol < 144) return {reversed(0x30 + symbol, 8), 8};
  if (symbol < 256) return {reversed(0x190 + symbol - 144, 9), 9};
  if (symbol < 280) return {reversed(symbol - 256, 7), 7};
  return {reversed(0xc0 + symbol - 280, 8), 8};
}

constexpr std::uint32_t kEndOfBlock = 256;
constexpr std::size_t kShortestCopy = 3;
// A screen's shot, as a rule.
constexpr std::size_t kFirstSize = 32 * 1024;

}  // namespace

const std::array<Code, 256> FixedDeflate::kLiterals = [] {
  std::array<Code, 256> codes{};
  for (std::uint32_t byte = 0; byte < 256; ++byte) codes[byte] = fixedCode(byte);
  return codes;
}();

const std::array<Code, FixedDeflate::kLongestCopy + 1> FixedDeflate::kLengths = [] {
  constexpr std::array<std::uint32_t, 29> kBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                   15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                   67, 83, 99, 115, 131, 163, 195, 227, 258};
  constexpr std::array<std::uint32_t, 29> kExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                    2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  std::array<Code, kLongestCopy + 1> codes{};
  for (std::uint32_t i = 0; i < kBase.size(); ++i) {
    const Code symbol = fixedCode(257 + i);
    // 258 has a code of its own, though the one before could also count to it.
    const std::uint32_t last = i + 1 == kBase.size() ? 258 : kBase[i + 1] - 1;
    for (std::uint32_t length = kBase[i]; length <= last; ++length) {
      codes[length] = {symbol.bits | ((length - kBase[i]) << symbol.count),
                       symbol.count + kExtra[i]};
    }
  }
  return codes;
}();

Code FixedDeflate::distance(std::size_t bytesBack) {
  const auto d = static_cast<std::uint32_t>(bytesBack - 1);
  if (d < 4) return {reversed(d, 5), 5};
  // Codes 4 and up each cover a range of 2^extra distances, two codes a size.
  const auto extra = static_cast<std::uint32_t>(std::bit_width(d)) - 2;
  const std::uint32_t symbol = 2 * extra + 2 + ((d >> extra) & 1u);
  return {reversed(symbol, 5) | ((d & ((1u << extra) - 1)) << 5), 5 + extra};
}

FixedDeflate::FixedDeflate() : out_(kFirstSize) {
  // The zlib header (deflate, a 32 KiB window, no dictionary), then the one
  // block: the last, in fixed codes.
  out_[0] = 0x78;
  out_[1] = 0x01;
  used_ = 2;
  put(0b011, 3);
}

void FixedDeflate::grow() {
  out_.resize(2 * out_.size());
}

// A copy longer than one piece.
void FixedDeflate::longCopy(std::size_t length, Code back) {
  while (length > 0) {
    // A piece never leaves fewer bytes than a copy can hold.
    std::size_t piece = length;
    if (length > kLongestCopy) {
      piece = length - kLongestCopy >= kShortestCopy ? kLongestCopy : length - kShortestCopy;
    }
    const Code& code = kLengths[piece];
    put(code.bits | (std::uint64_t{back.bits} << code.count), code.count + back.count);
    length -= piece;
  }
}

std::vector<std::uint8_t> FixedDeflate::finish(std::uint32_t adler) {
  const Code end = fixedCode(kEndOfBlock);
  put(end.bits, end.count);
  out_.resize(used_);
  for (; pendingCount_ > 0; pendingCount_ = pendingCount_ > 8 ? pendingCount_ - 8 : 0) {
    out_.push_back(static_cast<std::uint8_t>(pending_));
    pending_ >>= 8;
  }
  for (int shift = 24; shift >= 0; shift -= 8)
    out_.push_back(static_cast<std::uint8_t>(adler >> shift));
  return std::move(out_);
}

}  // namespace mirrabel::gfx
