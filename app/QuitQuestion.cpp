#include "app/QuitQuestion.h"

#include <optional>
#include <string>

#include "analysis/EntryDraft.h"
#include "app/ProgramExit.h"
#include "core/CommandIds.h"
#include "platform/Dialog.h"
#include "platform/DialogTemplate.h"

namespace mirrabel {

namespace {

constexpr const char* kQuestionName = "QUIT_QUESTION";

// The entry screen, when it holds a complete draw that is not the stored one.
ui::Window* screenWithUnsavedDraw(const AppState& state, const ui::WindowSystem& system) {
  const std::optional<EntryDraft>& draft = state.entryDraft;
  if (!draft || draft->entryInvalid()) return nullptr;
  if (draft->slots() == EntryDraft::ofRow(state.view().table(), state.entryRow).slots()) {
    return nullptr;
  }
  return system.activeScreen();
}

// What the question asks the draw to be saved before: the program's end or
// the entry screen's.
enum class Leaving { Program, Screen };

ui::DialogTemplate questionTemplate(const AppState& state, const EntryDraft& draft,
                                    Leaving leaving) {
  ui::DialogTemplate dialog;
  dialog.name = kQuestionName;
  dialog.caption = "Save the Draw?";
  dialog.rect = {4, 14, 270, 66};
  ui::DialogControl text;
  text.kind = ui::DialogControl::Kind::Text;
  text.text = "The draw " + drawText(draft.draw()) + " for " + state.selectedDateText +
              " is not saved. Save it before the " +
              (leaving == Leaving::Program ? "program ends?" : "screen closes?");
  text.rect = {6, 6, 258, 36};
  auto button = [](const char* label, int id, int x) {
    ui::DialogControl control;
    control.kind = ui::DialogControl::Kind::Button;
    control.text = label;
    control.id = id;
    control.rect = {x, 44, 50, 18};
    return control;
  };
  dialog.controls = {text, button("Save", kQuitSave, 50), button("Discard", kQuitDiscard, 110),
                     button("Cancel", kQuitCancel, 170)};
  return dialog;
}

void answer(AppState& state, ui::WindowSystem& system, int command, Leaving leaving) {
  ui::Window* screen = screenWithUnsavedDraw(state, system);
  if (screen == nullptr || command == kQuitCancel) return;
  // A save that fails shows why and keeps the draft: the program stays.
  system.sendCommandTo(*screen, command == kQuitSave ? cmd::kSaveEntry : cmd::kExitSecondScreen);
  if (leaving == Leaving::Program && !screen->isOpen()) system.quit();
}

void ask(AppState& state, ui::WindowSystem& system, Leaving leaving) {
  // Over a help dialog of the entry screen, too: the question goes on top.
  ui::Window& owner = *system.focusWindow();
  ui::Dialog& question =
      system.openDialog(owner, questionTemplate(state, *state.entryDraft, leaving));
  question.whenEnded(
      [&state, &system, leaving](int command) { answer(state, system, command, leaving); });
}

}  // namespace

bool quitOrAskFirst(AppState& state, ui::WindowSystem& system) {
  if (const ui::Dialog* open = system.activeDialog();
      open != nullptr && open->templateName() == kQuestionName) {
    return false;
  }
  const ui::Window* screen = screenWithUnsavedDraw(state, system);
  if (screen == nullptr) {
    exitThroughScreens(state, system);
    return true;
  }
  ask(state, system, Leaving::Program);
  return false;
}

bool leaveOrAskFirst(AppState& state, ui::WindowSystem& system) {
  if (screenWithUnsavedDraw(state, system) == nullptr) return true;
  ask(state, system, Leaving::Screen);
  return false;
}

}  // namespace mirrabel
