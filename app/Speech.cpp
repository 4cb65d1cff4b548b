/*
 * Keeps the on/off state of speech and passes cleaned sentences to the voice, to the transcript,
 * or to both. say() drops everything while speech is off.
 */
#include "app/Speech.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace mirrabel {

Result<void> Speech::turnOn() {
  // The voice outlives turnOff(), so it is opened at most once. With no opener speech still comes
  // on, and say() then feeds the transcript alone.
  if (opener_ && !voice_) {
    Result<std::unique_ptr<Voice>> opened = opener_();
    if (!opened) return opened.error();
    voice_ = std::move(*opened);
  }
  on_ = true;
  hasBeenOn_ = true;
  return {};
}

namespace {

// The words alone: the blanks that align a text on the screen are not heard.
std::string wordsOf(const std::string& text) {
  std::string words;
  for (char c : text) {
    // "  Draw \n 12 " becomes "Draw 12".
    const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
    if (blank && (words.empty() || words.back() == ' ')) continue;
    words += blank ? ' ' : c;
  }
  if (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

}  // namespace

void Speech::say(std::vector<std::string> sentences) {
  if (!on_) return;
  for (std::string& sentence : sentences) sentence = wordsOf(sentence);
  std::erase_if(sentences, [](const std::string& sentence) { return sentence.empty(); });
  if (sentences.empty()) return;
  // The voice comes first, as the transcript moves the strings away.
  if (voice_) voice_->speak(sentences);
  if (keepsTranscript_) {
    std::move(sentences.begin(), sentences.end(), std::back_inserter(transcript_));
  }
}

std::vector<std::string> Speech::takeTranscript() {
  return std::exchange(transcript_, {});
}

}  // namespace mirrabel
