#pragma once

#include <string>
#include <vector>

#include "platform/WindowSystem.h"
#include "shell/ScriptParser.h"
#include "shell/core/AppState.h"

namespace mirrabel {

// How a script run ended.
struct ScriptOutcome {
  int exitCode = 0;
  std::string message;  // one line for standard error when exitCode is not 0
};

// Runs the actions one after another against the window system as a user
// would act, handling every pending message after each, until the last
// action, the first error, or an action that ends the program.
// `scriptName` names the script in messages: "<name>:<line>: ...".
ScriptOutcome runScriptActions(const std::vector<ScriptAction>& actions,
                               const std::string& scriptName, ui::WindowSystem& system,
                               const AppState& state);

}  // namespace mirrabel
