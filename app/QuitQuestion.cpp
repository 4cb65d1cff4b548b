#include "app/QuitQuestion.h"

#include <optional>
#include <string>

#include "analysis/EntryDraft.h"
#include "app/ProgramExit.h"
#include "core/CommandIds.h"
#include "history/Ticket.h"
#include "platform/Dialog.h"
#include "platform/DialogTemplate.h"

namespace mirrabel {

namespace {

constexpr const char* kQuestionName = "QUIT_QUESTION";

// What the question asks about: the entry screen's complete draw that is not
// the stored one, or the picker's complete ticket, which is not in the book
// yet.
struct Unsaved {
  ui::Window* screen = nullptr;
  std::string caption;
  std::string what;  // "The draw ... is not saved."
  int save = 0;      // the command that saves it
};

std::optional<Unsaved> unsavedOf(const AppState& state, const ui::WindowSystem& system) {
  const std::optional<EntryDraft>& draft = state.entryDraft;
  if (!draft || draft->entryInvalid()) return std::nullopt;
  if (state.screenMode == ScreenMode::NewTicket && state.ticketDraws) {
    const TicketDraws& draws = *state.ticketDraws;
    if (!checkTicketDraws(draft->draw(), draws.first, draws.last)) return std::nullopt;
    const std::string played =
        draws.last ? "for draws " + std::to_string(draws.first) + ".." + std::to_string(*draws.last)
                   : "from draw " + std::to_string(draws.first) + " on";
    return Unsaved{
        system.activeScreen(), "Save the Ticket?",
        "The ticket " + drawText(draft->draw()) + ", played " + played + ", is not saved.",
        cmd::kSaveTicket};
  }
  if (state.screenMode != ScreenMode::DrawEntry) return std::nullopt;
  if (draft->slots() == EntryDraft::ofRow(state.view().table(), state.entryRow).slots()) {
    return std::nullopt;
  }
  return Unsaved{
      system.activeScreen(), "Save the Draw?",
      "The draw " + drawText(draft->draw()) + " for " + state.selectedDateText + " is not saved.",
      cmd::kSaveEntry};
}

// What the question asks the draw to be saved before: the program's end or
// the screen's.
enum class Leaving { Program, Screen };

ui::DialogTemplate questionTemplate(const Unsaved& unsaved, Leaving leaving) {
  ui::DialogTemplate dialog;
  dialog.name = kQuestionName;
  dialog.caption = unsaved.caption;
  dialog.rect = {4, 14, 270, 66};
  ui::DialogControl text;
  text.kind = ui::DialogControl::Kind::Text;
  text.text = unsaved.what + " Save it before the " +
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
  const std::optional<Unsaved> unsaved = unsavedOf(state, system);
  if (!unsaved || command == kQuitCancel) return;
  ui::Window* screen = unsaved->screen;
  // A save that fails shows why and keeps the draft: the program stays.
  system.sendCommandTo(*screen, command == kQuitSave ? unsaved->save : cmd::kExitSecondScreen);
  if (leaving == Leaving::Program && !screen->isOpen()) system.quit();
}

void ask(AppState& state, ui::WindowSystem& system, const Unsaved& unsaved, Leaving leaving) {
  // Over a help dialog of the screen, too: the question goes on top.
  ui::Window& owner = *system.focusWindow();
  ui::Dialog& question = system.openDialog(owner, questionTemplate(unsaved, leaving));
  question.whenEnded(
      [&state, &system, leaving](int command) { answer(state, system, command, leaving); });
}

}  // namespace

bool quitOrAskFirst(AppState& state, ui::WindowSystem& system) {
  if (const ui::Dialog* open = system.activeDialog();
      open != nullptr && open->templateName() == kQuestionName) {
    return false;
  }
  const std::optional<Unsaved> unsaved = unsavedOf(state, system);
  if (!unsaved) {
    exitThroughScreens(state, system);
    return true;
  }
  ask(state, system, *unsaved, Leaving::Program);
  return false;
}

bool leaveOrAskFirst(AppState& state, ui::WindowSystem& system) {
  const std::optional<Unsaved> unsaved = unsavedOf(state, system);
  if (!unsaved) return true;
  ask(state, system, *unsaved, Leaving::Screen);
  return false;
}

}  // namespace mirrabel
