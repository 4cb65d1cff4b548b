/*
 * Scans a message byte by byte and describes the first byte that does not belong in a line of
 * text.
 */
#include "fuzz/MessageText.h"

#include <cstdio>

namespace mirrabel::fuzz {

std::string messageFault(std::string_view message) {
  if (message.empty()) return "the message is empty";
  for (std::size_t i = 0; i < message.size(); ++i) {
    // A plain char may be signed; bytes from 0x80 up, as in UTF-8 text, would then be negative and
    // count as control bytes.
    const auto byte = static_cast<unsigned char>(message[i]);
    if (byte < 0x20 || byte == 0x7f) {
      char text[64];
      std::snprintf(text, sizeof text, "the message holds byte 0x%02x at %zu", byte, i);
      return text;
    }
  }
  return {};
}

}  // namespace mirrabel::fuzz
