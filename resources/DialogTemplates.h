#pragma once

#include <span>
#include <string_view>

#include "core/CommandIds.h"
#include "platform/DialogTemplate.h"

namespace mirrabel {

// The help dialogs DIALOG_0..DIALOG_9, DIALOG_B, DIALOG_5A, DIALOG_5B, DIALOG_7A, DIALOG_7B,
// DIALOG_8A, DIALOG_8B and the About dialog ABOUT, each with its caption.
std::span<const ui::DialogTemplate> dialogTemplates();

// Null when no template has that name.
const ui::DialogTemplate* findDialogTemplate(std::string_view name);

// Which template each help command (and About, 12) opens.
struct HelpCommand {
  int command;
  std::string_view templateName;
};

inline constexpr HelpCommand kHelpCommands[] = {
    {cmd::kFrequencyAnalyzerHelp, "DIALOG_1"},
    {cmd::kRegressionAnalyzerHelp, "DIALOG_2"},
    {cmd::kConjunctionAnalyzerHelp, "DIALOG_3"},
    {cmd::kOverdueChartHelp, "DIALOG_4"},
    {cmd::kFrequencyChartMainHelp, "DIALOG_5"},
    {cmd::kFrequencyChartDatesHelp, "DIALOG_5A"},
    {cmd::kFrequencyChartHelp, "DIALOG_5B"},
    {cmd::kPatternsHelp, "DIALOG_6"},
    {cmd::kEntryMainHelp, "DIALOG_7"},
    {cmd::kEntryDatesHelp, "DIALOG_7A"},
    {cmd::kDrawEntryHelp, "DIALOG_7B"},
    {cmd::kTrendGraphMainHelp, "DIALOG_8"},
    {cmd::kTrendGraphDatesHelp, "DIALOG_8A"},
    {cmd::kTrendGraphHelp, "DIALOG_8B"},
    {cmd::kSkippingHabitHelp, "DIALOG_9"},
    {cmd::kRandomNumbersHelp, "DIALOG_0"},
    {cmd::kBacktestHelp, "DIALOG_B"},
    {cmd::kAbout, "ABOUT"},
};

// The template that a help command or About opens; null for any other number.
const ui::DialogTemplate* helpDialogTemplate(int command);

}  // namespace mirrabel
