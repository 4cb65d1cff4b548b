#include "app/SpeechDispatcher.h"

#include <dlfcn.h>

#include <cstdlib>
#include <string>

namespace mirrabel {

namespace {

// The few entry points of the library, declared as its interface gives them,
// so that building the program needs none of its files.
struct SpdConnection;
struct SpdConnectionAddress;
enum SpdConnectionMode : int { kSpdModeSingle = 0 };
// A text is cut short by the next text, as a screen reader's speech is.
enum SpdPriority : int { kSpdText = 3 };
using SpdOpen2 = SpdConnection* (*)(const char* client, const char* connection, const char* user,
                                    SpdConnectionMode mode, const SpdConnectionAddress* address,
                                    int autospawn, char** error);
using SpdSay = int (*)(SpdConnection* connection, SpdPriority priority, const char* text);
using SpdClose = void (*)(SpdConnection* connection);

// Every message says that the program goes on.
Error cannotSpeak(const std::string& why) {
  return Error("cannot speak: " + why + "; the program goes on without speech");
}

// The library's messages may run over several lines; the user reads one.
std::string oneLine(const char* message) {
  std::string line = message;
  for (char& c : line) {
    if (c == '\n' || c == '\r' || c == '\t') c = ' ';
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

template <typename Function>
bool find(void* library, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

class SpeechDispatcherVoice final : public Voice {
 public:
  SpeechDispatcherVoice(SpdConnection* connection, SpdSay say, SpdClose close)
      : connection_(connection), say_(say), close_(close) {}
  SpeechDispatcherVoice(const SpeechDispatcherVoice&) = delete;
  SpeechDispatcherVoice& operator=(const SpeechDispatcherVoice&) = delete;
  ~SpeechDispatcherVoice() override { close_(connection_); }

  // One text for the moment, so that its sentences follow each other and
  // the next moment's text cuts them short together.
  void speak(const std::vector<std::string>& sentences) override {
    std::string text;
    for (const std::string& sentence : sentences) {
      if (!text.empty()) text += ' ';
      text += sentence;
    }
    say_(connection_, kSpdText, text.c_str());
  }

 private:
  SpdConnection* connection_;
  SpdSay say_;
  SpdClose close_;
};

}  // namespace

Result<std::unique_ptr<Voice>> openSpeechDispatcher(const char* library) {
  // The library stays loaded for the rest of the run: its connection may
  // keep a thread of its own.
  void* handle = ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    return cannotSpeak(oneLine(::dlerror()) + " (the package speech-dispatcher brings it)");
  }
  SpdOpen2 open2 = nullptr;
  SpdSay say = nullptr;
  SpdClose close = nullptr;
  if (!find(handle, "spd_open2", open2) || !find(handle, "spd_say", say) ||
      !find(handle, "spd_close", close)) {
    return cannotSpeak(oneLine(::dlerror()));
  }
  char* error = nullptr;
  SpdConnection* connection =
      open2("mirrabel", "main", nullptr, kSpdModeSingle, nullptr, 1, &error);
  if (connection == nullptr) {
    const std::string why = oneLine(error != nullptr ? error : "no reason given");
    std::free(error);
    return cannotSpeak("the speech service did not answer: " + why);
  }
  std::free(error);
  return std::unique_ptr<Voice>(std::make_unique<SpeechDispatcherVoice>(connection, say, close));
}

}  // namespace mirrabel
