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
std::vector<std::string> regressionAnalyzerSentences(const AppState& state);
std::vector<std::string> conjunctionAnalyzerSentences(const AppState& state);
std::vector<std::string> overdueChartSentences(const AppState& state);
// The three date-selection screens: the draw they select.
std::vector<std::string> chartDatesSentences(const AppState& state);
std::vector<std::string> entryDatesSentences(const AppState& state);
std::vector<std::string> patternsSentences(const AppState& state);
std::vector<std::string> skippingHabitSentences(const AppState& state);
std::vector<std::string> randomNumbersSentences(const AppState& state);
std::vector<std::string> frequencyChartSentences(const AppState& state);
std::vector<std::string> trendGraphSentences(const AppState& state);
std::vector<std::string> drawEntrySentences(const AppState& state);
std::vector<std::string> backtestSentences(const AppState& state);
std::vector<std::string> myTicketsSentences(const AppState& state);
std::vector<std::string> newTicketSentences(const AppState& state);

}  // namespace mirrabel
