#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/Surface.h"
#include "platform/WindowFrontEnd.h"
#include "platform/WindowInput.h"

namespace mirrabel::ui {

// A front end without any display: input comes from a list given in advance,
// one event per wait, and each presented frame replaces the last one.
class HeadlessFrontEnd final : public WindowFrontEnd {
 public:
  explicit HeadlessFrontEnd(std::vector<InputEvent> input = {});

  void present(const gfx::Surface& screen, std::string_view title) override;
  bool waitForInput(WindowSystem& system) override;

  const gfx::Surface& lastFrame() const { return lastFrame_; }
  const std::string& lastTitle() const { return lastTitle_; }
  int presentCount() const { return presentCount_; }

 private:
  std::deque<InputEvent> input_;
  gfx::Surface lastFrame_;
  std::string lastTitle_;
  int presentCount_ = 0;
};

}  // namespace mirrabel::ui
