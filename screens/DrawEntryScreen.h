#pragma once

#include <cstdint>
#include <string>

#include "analysis/EntryDraft.h"
#include "screens/AnalysisScreen.h"

namespace mirrabel {

// ScreenMode::DrawEntry, over the entry date screen: the six numbers of the
// draw of entryRow (the program's entryDraft), to be changed on a grid and
// saved, or abandoned.
class DrawEntryScreen final : public AnalysisScreen {
 public:
  DrawEntryScreen(ui::WindowSystem& system, ScreenInput& input, ui::Window& parent);

 protected:
  void paintView(gfx::DrawContext& dc, const AppState& state) const override;
  // What the last press on a number changed, then paintDraft's content.
  void paintChange(gfx::DrawContext& dc, const AppState& state) const override;
  // A click on a number's cell asks for it to be toggled in the draft.
  void onLeftButtonDown(Point client) override;
  // The arrows move the focus cell over the numbers (the first arrow shows
  // it); Space and Enter press its number as a click on its cell does.
  bool onKeyDown(ui::Key key) override;
  void onButtonFocusChanged() override;
  // While the numbers take the keys: the focus cell's number, and whether
  // the draft holds it.
  std::string focusText() const override;

 private:
  // The slots, the selection frames, the message and the focus cell.
  void paintDraft(gfx::DrawContext& dc, const AppState& state) const;
  // The focus cell shows while the numbers, not a button, take the keys.
  bool numbersHaveTheKeyboard() const;
  // The outline of the focus cell in its own colour, or back in the grid's.
  void drawFocusCell(gfx::DrawContext& dc) const;

  // The number under the keyboard's focus cell; hidden until an arrow is pressed.
  int focusCell_ = kLowestNumber;
  bool focusCellShown_ = false;
};

}  // namespace mirrabel
