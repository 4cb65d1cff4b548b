#pragma once

#include <bit>
#include <cstdint>
#include <string_view>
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

  std::string_view of(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    Slot& slot = slots_[(bits * 0x9e3779b97f4a7c15u) >> (64 - kSlotBits)];
    // A text is never empty: length 0 marks a slot not used yet.
    if (slot.length == 0 || slot.bits != bits) {
      slot.bits = bits;
      slot.length = static_cast<std::uint8_t>(
          writeFigure(slot.text, slot.text + sizeof slot.text, value) - slot.text);
    }
    return {slot.text, slot.length};
  }

 private:
  // 8,192 texts, a third of a megabyte: the last one written in each slot.
  static constexpr int kSlotBits = 13;
  struct Slot {
    std::uint64_t bits = 0;
    std::uint8_t length = 0;
    char text[31];
  };
  std::vector<Slot> slots_;
};

}  // namespace mirrabel
