#pragma once

#include "screens/AnalysisScreen.h"

namespace mirrabel {

// ScreenMode::MyTickets: the chosen ticket of the user's ticket book, its
// draws as a picture of its hits and matches, each class of matches against
// what chance gives, its total's exact p, its best draw, its money, and with
// chance shown the evidence of its matches. The figures are the handlers'
// (ticketFigures); the screen only draws them.
class MyTicketsScreen final : public AnalysisScreen {
 public:
  MyTicketsScreen(ui::WindowSystem& system, ScreenInput& input, ui::Window& parent);

 protected:
  void paintView(gfx::DrawContext& dc, const AppState& state) const override;

 private:
  void paintPicture(gfx::DrawContext& dc, const AppState& state) const;
  void paintTable(gfx::DrawContext& dc, const AppState& state) const;
};

}  // namespace mirrabel
