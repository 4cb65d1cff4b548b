/*
 * Turns raw name bytes into text a terminal can show. One pass consumes the name from the front,
 * and each step takes either one byte or one whole UTF-8 sequence that the decoder accepts. The
 * quoted form only wraps the result of that pass.
 */
#include "base/Quoted.h"

#include <cstdio>

namespace mirrabel {

namespace {

// The length of the valid UTF-8 sequence that starts `text`, or 0.
std::size_t utf8Length(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  unsigned least = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
    least = 0x80;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    least = 0x800;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    least = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  // Keeps the lead byte's payload bits: 0x1f, 0x0f or 0x07 for lengths 2, 3 and 4. For C3 A9, 0xc3
  // gives 3, and (3 << 6) | 0x29 is 0xe9.
  unsigned code = lead & (0x7fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xc0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3fu);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not text.
  if (code < least || (code >= 0xd800 && code <= 0xdfff) || code > 0x10ffff) return 0;
  // C1 control characters print nothing either.
  if (code >= 0x80 && code <= 0x9f) return 0;
  return length;
}

}  // namespace

std::string printableName(std::string_view name) {
  std::string text;
  while (!name.empty()) {
    const auto byte = static_cast<unsigned char>(name[0]);
    // A rejected sequence loses only its first byte here, so the next byte is judged afresh: C3 41
    // becomes \xc3A.
    std::size_t taken = 1;
    if (byte == '\\') {
      text += "\\\\";
    } else if (byte >= 0x20 && byte < 0x7f) {
      text += static_cast<char>(byte);
    } else if (const std::size_t length = byte >= 0x80 ? utf8Length(name) : 0; length > 0) {
      text += name.substr(0, length);
      taken = length;
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      text += escaped;
    }
    name.remove_prefix(taken);
  }
  return text;
}

std::string quotedName(std::string_view name) {
  return "'" + printableName(name) + "'";
}

}  // namespace mirrabel
