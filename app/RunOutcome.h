#pragma once

namespace mirrabel {

// How a run that got going ended. A run that could not start, or a script
// line that could not run at all, is an Error instead (exit code 2).
enum class RunOutcome {
  Done,          // everything asked for was done: exit code 0
  PartlyFailed,  // something asked for failed, each failure already said
                 // on standard error: exit code 1
};

inline constexpr int kExitPartlyFailed = 1;
inline constexpr int kExitBadUsage = 2;

}  // namespace mirrabel
