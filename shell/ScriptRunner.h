#pragma once

#include <string>
#include <vector>

#include "base/Result.h"
#include "platform/WindowSystem.h"
#include "shell/ScriptParser.h"
#include "shell/core/AppState.h"

namespace mirrabel {

// Runs the actions one after another against the window system as a user
// would act, handling every pending message after each, until the last
// action, the first error, or an action that ends the program.
// The error names the script and the line: "<scriptName>:<line>: ...".
Result<void> runScriptActions(const std::vector<ScriptAction>& actions,
                              const std::string& scriptName, ui::WindowSystem& system,
                              const AppState& state);

}  // namespace mirrabel
