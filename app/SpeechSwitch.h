#pragma once

#include "base/Result.h"

namespace mirrabel {

class Handlers;

// The texts of the main menu's Speech item, which offers what choosing it does.
inline constexpr const char* kSpeakScreensText = "Speak Screens";
inline constexpr const char* kStopSpeakingText = "Stop Speaking";

// Whether a change of speech is said: the Speech item's is, so that the
// user hears what the choice did; --speak's and a script's start are not.
enum class SpeechChange { Said, Unsaid };

// Speech on or off: coming on, it says the active screen whole; going off,
// it falls silent. The main menu's Speech item offers the other from then
// on. The error says why the program cannot speak; speech then stays off.
[[nodiscard]] Result<void> switchSpeech(Handlers& handlers, bool on, SpeechChange change);

}  // namespace mirrabel
