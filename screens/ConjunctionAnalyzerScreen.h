#pragma once

#include <cstdint>

#include "screens/AnalysisScreen.h"

namespace mirrabel {

// ScreenMode::ConjunctionAnalyzer: how often each number was drawn together with the tested number.
// A left click over a number's column makes it the tested number.
class ConjunctionAnalyzerScreen final : public AnalysisScreen {
 public:
  ConjunctionAnalyzerScreen(ui::WindowSystem& system, AppState& state, ui::Window& parent);

 protected:
  void paint(gfx::DrawContext& dc) override;
  void onLeftButtonDown(gfx::Point client) override;

 private:
  static constexpr std::int16_t kNoClick = 1000;

  // Makes the number of the clicked column the tested number.
  void applyLastClick();

  // The x of the last accepted click, applied by every paint; kNoClick: none.
  std::int16_t conjunctionClickX_ = kNoClick;
};

}  // namespace mirrabel
