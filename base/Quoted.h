#pragma once

#include <string>
#include <string_view>

namespace mirrabel {

// A name as a message shows it: between single quotes, so that an empty name
// reads '', with every byte that would not print as itself (control bytes,
// DEL, bytes that are not part of valid UTF-8) written as \xNN and the
// backslash doubled, so the terminal never receives them raw.
std::string quotedName(std::string_view name);

// The same without the quotes, for a name that begins a line of its own
// ("script.txt:3: ...").
std::string printableName(std::string_view name);

}  // namespace mirrabel
