#pragma once

#include <span>
#include <string_view>

#include "platform/DialogTemplate.h"

namespace mirrabel {

// The help dialogs DIALOG_0..DIALOG_9, DIALOG_5A, DIALOG_5B, DIALOG_7A, DIALOG_7B,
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
    {109, "DIALOG_1"},   {110, "DIALOG_2"},   {111, "DIALOG_3"},   {112, "DIALOG_4"},
    {113, "DIALOG_5"},   {1131, "DIALOG_5A"}, {1132, "DIALOG_5B"}, {114, "DIALOG_6"},
    {115, "DIALOG_7"},   {1151, "DIALOG_7A"}, {1152, "DIALOG_7B"}, {116, "DIALOG_8"},
    {1161, "DIALOG_8A"}, {1162, "DIALOG_8B"}, {117, "DIALOG_9"},   {118, "DIALOG_0"},
    {12, "ABOUT"},
};

// The template that a help command or About opens; null for any other number.
const ui::DialogTemplate* helpDialogTemplate(int command);

}  // namespace mirrabel
