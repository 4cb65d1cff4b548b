/*
 * Replays a script to its first fault, then deletes runs of actions for as long as the same fault
 * text still comes back. Each candidate is judged by firstFault, which plays it from the start in
 * a new session.
 */
#include "fuzz/ScriptShrinking.h"

#include "fuzz/FuzzSession.h"

namespace mirrabel::fuzz {

std::optional<ScriptFault> firstFault(const EventScript& script) {
  FuzzSession session;
  for (std::size_t i = 0; i < script.size(); ++i) {
    if (std::string fault = session.act(script[i]); !fault.empty()) return ScriptFault{i, fault};
  }
  return std::nullopt;
}

EventScript shrinkFailingScript(EventScript script) {
  const std::optional<ScriptFault> original = firstFault(script);
  if (!original) return script;
  script.resize(original->action + 1);
  auto failsAlike = [&](const EventScript& candidate) {
    const std::optional<ScriptFault> found = firstFault(candidate);
    return found && found->fault == original->fault;
  };
  // Long runs go first, then halves of them down to single actions; a script of one action skips
  // the loop.
  for (std::size_t chunk = script.size() / 2; chunk > 0; chunk /= 2) {
    for (std::size_t start = 0; start < script.size();) {
      EventScript candidate = script;
      const std::size_t end = std::min(script.size(), start + chunk);
      candidate.erase(candidate.begin() + static_cast<std::ptrdiff_t>(start),
                      candidate.begin() + static_cast<std::ptrdiff_t>(end));
      if (failsAlike(candidate)) {
        script = std::move(candidate);
      } else {
        // Only a needed run is stepped over; after a cut, start already points at the actions that
        // moved down.
        start = end;
      }
    }
  }
  return script;
}

}  // namespace mirrabel::fuzz
