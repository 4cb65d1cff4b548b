/*
 * Writes a colour as text, high hex digit first: {255, 128, 0} gives "#ff8000".
 */
#include "platform/Color.h"

namespace mirrabel::gfx {

std::string Color::hex() const {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "#";
  for (std::uint8_t channel : {r, g, b}) {
    text += kDigits[channel >> 4];
    text += kDigits[channel & 0xF];
  }
  return text;
}

}  // namespace mirrabel::gfx
