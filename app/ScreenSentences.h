#pragma once

#include <string>
#include <vector>

#include "core/AppState.h"

namespace mirrabel {

// The spoken sentences of each screen's figures, one function a screen row
// (app/ScreenTable.h): what a listener needs in place of the picture, short
// enough to hear at every change. The figures come from analysis/, as the
// screens' own do; only the words are made here.
std::vector<std::string> mainWindowSentences(const AppState& state);
std::vector<std::string> frequencyAnalyzerSentences(const AppState& state);

}  // namespace mirrabel
