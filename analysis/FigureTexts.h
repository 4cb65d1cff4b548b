#pragma once

#include <bit>
#include <cstdint>
#include <vector>

#include "analysis/CsvText.h"

namespace mirrabel {

// The %.17g texts of figures that come back again and again, each written
// once and kept: in 30,000 draws the 1.5 million final values of the trends
// take some 20,000 values, and writing a figure costs many times what
// finding its text does.
class FigureTexts {
 public:
  FigureTexts() : slots_(std::size_t{1} << kSlotBits) {}

  const ShortText& of(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    Slot& slot = slotOf(bits);
    // A text is never empty: length 0 marks a slot not used yet.
    if (slot.text.length == 0 || slot.bits != bits) {
      slot.bits = bits;
      char* first = slot.text.bytes.data();
      slot.text.length = static_cast<std::uint8_t>(
          writeFigure(first, first + slot.text.bytes.size(), value) - first);
    }
    return slot.text;
  }

  // Starts fetching the slot of `value` from memory, for an of() soon after:
  // the slots of a few dozen figures looked up one after another are read
  // from memory side by side instead of one after the other.
  void prefetch(double value) const {
    __builtin_prefetch(&slotOf(std::bit_cast<std::uint64_t>(value)));
  }

 private:
  // 8,192 texts, 400 kilobytes: the last one written in each slot.
  static constexpr int kSlotBits = 13;
  struct Slot {
    std::uint64_t bits = 0;
    ShortText text;
  };
  Slot& slotOf(std::uint64_t bits) {
    return slots_[(bits * 0x9e3779b97f4a7c15u) >> (64 - kSlotBits)];
  }
  const Slot& slotOf(std::uint64_t bits) const {
    return slots_[(bits * 0x9e3779b97f4a7c15u) >> (64 - kSlotBits)];
  }

  std::vector<Slot> slots_;
};

}  // namespace mirrabel
