#pragma once

#include <string>
#include <string_view>

namespace mirrabel {

// `text` as a JSON string literal, quotes included, appended to `out`.
void appendJsonString(std::string& out, std::string_view text);

// `text` as a JSON string literal, quotes included.
std::string jsonString(std::string_view text);

}  // namespace mirrabel
