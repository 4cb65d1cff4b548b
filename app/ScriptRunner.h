#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/RunOutcome.h"
#include "app/ScriptParser.h"
#include "app/Speech.h"
#include "base/Result.h"
#include "core/AppState.h"
#include "platform/WindowSystem.h"

namespace mirrabel {

class Handlers;

// Runs the actions one after another against the window system as a user
// would act, handling every pending message after each, until the last
// action or one that ends the program.
//
// A line that did not do what it asked (a file not written, a greyed menu
// item, a draw not saved) is a failure of that line and the script runs on,
// so that later `state` and `shot` lines can record it: each failure goes
// to `report` as it happens. A line that cannot run at all (a button or menu item
// that is not there, a press that the open dialog blocks) stops the script
// and is the error. Every message names the script and the line:
// "<scriptName>:<line>: ...".
// Speech on for a script from its start, as a window with --speak has it
// (app/Speech.h): voiced when there is a `voice` to open (--speak), and what
// was said kept for its speech lines, each writing what was said since the
// one before, or since the start. runScriptActions starts it unvoiced when
// nothing did before. The error says why the program cannot speak; the
// script then goes on unvoiced.
[[nodiscard]] Result<void> startScriptSpeech(const std::vector<ScriptAction>& actions,
                                             Handlers& handlers, Speech::VoiceOpener voice);

Result<RunOutcome> runScriptActions(const std::vector<ScriptAction>& actions,
                                    const std::string& scriptName, Handlers& handlers,
                                    const std::function<void(const Error&)>& report);

}  // namespace mirrabel
