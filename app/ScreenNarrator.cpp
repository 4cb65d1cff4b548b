/*
 * Decides what to speak by comparing the open windows and their figures with a record of what was
 * said last. Both public methods go through changes(), which builds the words and replaces the
 * record in one step, so calling it without speaking the result would lose those words.
 * inputHandled() speaks the difference, while sayScreen() empties the record first, so that the
 * whole screen counts as new.
 */
#include "app/ScreenNarrator.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/ScreenTable.h"
#include "platform/Dialog.h"
#include "platform/Window.h"

namespace mirrabel {

namespace {

std::vector<std::string> figuresOf(const AppState& state) {
  const ScreenSentences sentences = screenRow(state.screenMode).sentences;
  return sentences != nullptr ? sentences(state) : std::vector<std::string>{};
}

void append(std::vector<std::string>& to, std::vector<std::string> more) {
  std::move(more.begin(), more.end(), std::back_inserter(to));
}

// A dialog's caption, its texts and its focused button.
std::vector<std::string> dialogWords(const ui::Dialog& dialog) {
  std::vector<std::string> words{dialog.caption()};
  append(words, dialog.texts());
  words.push_back(dialog.focusText());
  return words;
}

}  // namespace

void ScreenNarrator::inputHandled(const AppState& state, const ui::WindowSystem& system,
                                  Speech& speech) {
  // With speech off the record is left as it was, so it may be out of date when speech comes on;
  // sayScreen() clears it then.
  if (speech.isOn()) speech.say(changes(state, system));
}

void ScreenNarrator::sayScreen(const AppState& state, const ui::WindowSystem& system,
                               Speech& speech, std::vector<std::string> first) {
  said_ = {};
  append(first, changes(state, system));
  speech.say(std::move(first));
}

std::vector<std::string> ScreenNarrator::changes(const AppState& state,
                                                 const ui::WindowSystem& system) {
  const ui::Window* screen = system.activeScreen();
  // Returns before the record is touched: with no screen open, what was said last still stands.
  if (screen == nullptr) return {};
  const ui::Dialog* dialog = system.activeDialog();
  std::vector<std::string> figures = figuresOf(state);
  std::vector<std::string> words;
  if (screen->serial() != said_.screen) {
    words.push_back(screen->caption());
    words.insert(words.end(), figures.begin(), figures.end());
    // With a dialog open the screen's focused button is left out, as dialogWords() ends with the
    // dialog's own.
    if (dialog == nullptr) words.push_back(screen->focusText());
  } else if (figures != said_.figures) {
    // Only the sentences that are new (chance shown adds its own to the
    // counts'); when none is, the figures whole, so that a change is heard.
    for (const std::string& sentence : figures) {
      if (std::find(said_.figures.begin(), said_.figures.end(), sentence) == said_.figures.end()) {
        words.push_back(sentence);
      }
    }
    // Going from the sentences A and B to A alone finds nothing new, so A is said again.
    if (words.empty()) words = figures;
  }
  const std::uint64_t dialogSerial = dialog != nullptr ? dialog->serial() : 0;
  if (dialog != nullptr && dialogSerial != said_.dialog) append(words, dialogWords(*dialog));
  said_ = {screen->serial(), dialogSerial, std::move(figures)};
  return words;
}

}  // namespace mirrabel
