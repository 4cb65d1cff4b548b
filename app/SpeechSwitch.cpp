/*
 * Switches speech on or off and keeps the main menu's item in step with it. A request for the
 * state already held does nothing.
 */
#include "app/SpeechSwitch.h"

#include "app/Handlers.h"
#include "core/CommandIds.h"
#include "platform/Window.h"

namespace mirrabel {

Result<void> switchSpeech(Handlers& handlers, bool on, SpeechChange change) {
  ProgramServices& services = handlers.services();
  Speech& speech = services.speech;
  if (on == speech.isOn()) return {};
  if (on) {
    // A failure leaves before the menu text changes, so the item still offers to speak.
    if (Result<void> turned = speech.turnOn(); !turned) return turned;
    std::vector<std::string> first;
    if (change == SpeechChange::Said) first.push_back("Speech on");
    services.narrator.sayScreen(handlers.state(), handlers.system(), speech, std::move(first));
  } else {
    // Said before turnOff(), since say() is silent once speech is off.
    if (change == SpeechChange::Said) speech.say({"Speech off"});
    speech.turnOff();
  }
  if (ui::Window* main = handlers.system().mainWindow()) {
    main->setCommandText(cmd::kSpeakScreens, on ? kStopSpeakingText : kSpeakScreensText);
  }
  return {};
}

}  // namespace mirrabel
