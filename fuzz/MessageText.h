#pragma once

#include <string>
#include <string_view>

namespace mirrabel::fuzz {

// Empty when `message` is a line a user can read: not empty, with no control
// byte (a newline among them) and no DEL; else what is wrong with it.
std::string messageFault(std::string_view message);

}  // namespace mirrabel::fuzz
