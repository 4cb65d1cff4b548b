#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/SpeechDispatcher.h"
#include "app/SpeechSwitch.h"
#include "driven_program.h"
#include "file_contents.h"
#include "platform/Menu.h"
#include "scoped_env.h"

namespace mirrabel::testing {
namespace {

using fixtures::fileText;

const std::string kFakeService = MIRRABEL_FAKE_SPEECH_DIR "/libspeechd.so.2";

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The program driven by script lines, with what it said read back through
// a speech line.
class SpokenScreens : public DrivenProgramTest {
 protected:
  // Runs the lines, then a speech line; returns what was said since the last.
  std::vector<std::string> said(const std::string& script = "") {
    const std::filesystem::path file = folder_.path() / "said.txt";
    run(script + "\nspeech " + file.string() + "\n");
    return linesOf(fileText(file));
  }
  std::string speechItemText() {
    const ui::Menu& menu = system().mainWindow()->menu();
    return menu.item(*menu.find(cmd::kSpeakScreens))->text;
  }
};

TEST_F(SpokenScreens, AScreenIsSaidByItsCaptionFiguresAndFocusedButtonAndTheFocusAsItMoves) {
  EXPECT_EQ(said(), (std::vector<std::string>{
                        "Quorvane 'Mirrabel' Analyzer",
                        "1014 draws, the newest on Saturday December 21, 1996.",
                        "Frequency Analyses",
                    }));
  EXPECT_EQ(said("button 1000\nkey Tab\nkey BackTab"),
            (std::vector<std::string>{
                "Frequency Analyzer",
                "Past 2 Years, 208 draws: 15 was drawn most often, 38 times, and 49 least often, "
                "17 times.",
                "2 Years",
                "1 Year",
                "2 Years",
            }));
  // A choice says the new figures only; nothing said, nothing written.
  EXPECT_EQ(said("button 721").at(0).substr(0, 71),
            "Past 6 Weeks, 12 draws: 14 and 16 were drawn most often, 5 times each, ");
  EXPECT_EQ(said(), std::vector<std::string>{});
  // Escape leaves: the screen beneath is said whole again.
  EXPECT_EQ(said("key Escape"), (std::vector<std::string>{
                                    "Quorvane 'Mirrabel' Analyzer",
                                    "1014 draws, the newest on Saturday December 21, 1996.",
                                    "Frequency Analyses",
                                }));
}

TEST_F(SpokenScreens, MenusAndDialogsAreReadAsTheKeysReachThem) {
  said();
  EXPECT_EQ(said("key F10\nkey Right\nkey Down"),
            (std::vector<std::string>{"About menu", "Speech menu", "Stop Speaking"}));
  // Out of the pop-up, then of the menu: the focus is back on the button.
  EXPECT_EQ(said("key Escape\nkey Escape"),
            (std::vector<std::string>{"Speech menu", "Frequency Analyses"}));
  EXPECT_EQ(said("menu 12"), (std::vector<std::string>{"About", "Quorvane 'Mirrabel 6/51' Analyzer",
                                                       "for the Linux Desktop", "OK"}));
  EXPECT_EQ(said("key Enter"), std::vector<std::string>{}) << "a closing dialog says nothing";
}

TEST_F(SpokenScreens, TheSpeechItemFallsSilentAndComesBackSayingTheScreen) {
  said("button 1009");
  EXPECT_EQ(speechItemText(), kStopSpeakingText);
  EXPECT_EQ(said("button 1013\nmenu 13"),
            (std::vector<std::string>{"Quorvane 'Mirrabel' Analyzer",
                                      "1014 draws, the newest on Saturday December 21, 1996.",
                                      "Random Generator", "Speech off"}));
  EXPECT_EQ(speechItemText(), kSpeakScreensText);
  EXPECT_EQ(said("button 1000\nkey Tab\nbutton 1013"), std::vector<std::string>{});
  EXPECT_EQ(said("menu 13"), (std::vector<std::string>{
                                 "Speech on",
                                 "Quorvane 'Mirrabel' Analyzer",
                                 "1014 draws, the newest on Saturday December 21, 1996.",
                                 "Frequency Analyses",
                             }));
  EXPECT_EQ(speechItemText(), kStopSpeakingText);
}

TEST(SpeechDispatcher, SaysInOneLineWhyItCannotSpeak) {
  struct Case {
    std::string what;
    std::string library;
    std::optional<std::string> refusal;
    std::string message;
  };
  const std::vector<Case> cases{
      {"no library", "libmirrabel-no-such-speech.so.2", std::nullopt,
       "cannot speak: libmirrabel-no-such-speech.so.2: cannot open shared object file: No such "
       "file or directory (the package speech-dispatcher brings it); going on without speech"},
      {"another library", "libz.so.1", std::nullopt,
       "undefined symbol: spd_open2; going on without speech"},
      {"the service refuses", kFakeService, "no\nsound card",
       "cannot speak: the speech service did not answer: no sound card; going on without "
       "speech"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const ScopedEnv refusal("MIRRABEL_TEST_SPEECH_REFUSE", c.refusal);
    const Result<std::unique_ptr<Voice>> voice = openSpeechDispatcher(c.library.c_str());
    ASSERT_FALSE(voice);
    // The loader names the library it found by its path, which differs from
    // one machine to another.
    if (c.what == "another library") {
      EXPECT_TRUE(voice.error().message().starts_with("cannot speak: "));
      EXPECT_TRUE(voice.error().message().ends_with(c.message)) << voice.error().message();
    } else {
      EXPECT_EQ(voice.error().message(), c.message);
    }
  }
}

TEST(SpeechDispatcher, GivesTheServiceEachMomentAsOneText) {
  TempFolder folder;
  const std::filesystem::path log = folder.path() / "spoken.txt";
  const ScopedEnv logged("MIRRABEL_TEST_SPEECH_LOG", log.string());
  const ScopedEnv refusal("MIRRABEL_TEST_SPEECH_REFUSE", std::nullopt);
  Result<std::unique_ptr<Voice>> voice = openSpeechDispatcher(kFakeService.c_str());
  ASSERT_TRUE(voice) << voice.error().message();
  (*voice)->speak({"Frequency Analyzer", "Past 2 Years, 208 draws.", "2 Years"});
  (*voice)->speak({"1 Year"});
  EXPECT_EQ(fileText(log), "Frequency Analyzer Past 2 Years, 208 draws. 2 Years\n1 Year\n");
}

}  // namespace
}  // namespace mirrabel::testing
