#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "fuzz/EventScript.h"

namespace mirrabel::fuzz {

struct ScriptFault {
  std::size_t action = 0;  // 0-based index of the action after which it showed
  std::string fault;
};

// Runs the script in a new session up to its first fault, if any.
std::optional<ScriptFault> firstFault(const EventScript& script);

// A shorter script that fails with the same fault as `script` (which must
// fail): cut after the failing action, then without every run of actions,
// down to single ones, that the fault does not need.
EventScript shrinkFailingScript(EventScript script);

}  // namespace mirrabel::fuzz
