#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/Result.h"

namespace mirrabel {

// Where spoken sentences go: the desktop's speech service.
class Voice {
 public:
  virtual ~Voice() = default;
  // The sentences of one moment, in order; whatever the voice is still
  // saying of an earlier moment is cut short, as a new screen or focus makes
  // it out of date.
  virtual void speak(const std::vector<std::string>& sentences) = 0;
};

// The spoken screens: whether they are spoken, the voice that speaks them
// (none where the desktop has no speech service), and, for a script, what
// was said since it last asked. A service of the handlers (app/Handlers.h),
// which tell it what happened; views never speak.
class Speech {
 public:
  // How a voice is found the first time speech comes on: the desktop's
  // speech service in a window run, none in a script (which keeps what was
  // said for its speech lines) unless it was started with --speak.
  using VoiceOpener = std::function<Result<std::unique_ptr<Voice>>()>;
  void setVoiceOpener(VoiceOpener opener) { opener_ = std::move(opener); }

  bool isOn() const { return on_; }
  // Whether it ever came on in this run.
  bool hasBeenOn() const { return hasBeenOn_; }
  // Opens the voice first when there is an opener and no voice yet; when
  // that fails, speech stays off and the error says why it cannot speak.
  [[nodiscard]] Result<void> turnOn();
  void turnOff() { on_ = false; }
  // From now on every sentence said is kept until takeTranscript().
  void keepTranscript() { keepsTranscript_ = true; }
  bool keepsTranscript() const { return keepsTranscript_; }

  // Says the sentences of one moment while speech is on, each with its
  // blanks run together (the screens align texts with them); empty ones are
  // skipped.
  void say(std::vector<std::string> sentences);
  // What was said since the last call (or since the transcript was first
  // kept), one sentence an element.
  std::vector<std::string> takeTranscript();

 private:
  VoiceOpener opener_;
  bool on_ = false;
  bool hasBeenOn_ = false;
  bool keepsTranscript_ = false;
  std::unique_ptr<Voice> voice_;
  std::vector<std::string> transcript_;
};

}  // namespace mirrabel
