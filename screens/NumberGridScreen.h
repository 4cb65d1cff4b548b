#pragma once

#include <string>
#include <string_view>

#include "core/AppState.h"
#include "history/Draw.h"
#include "screens/AnalysisScreen.h"

namespace mirrabel {

// A screen of the entry grid: the six slots and the cells of the numbers
// 1..51 of the program's entryDraft, which a click on a cell, or the arrows
// and Space or Enter on the keyboard's focus cell, ask the handlers to
// toggle. The entry screen and the new ticket's picker are such screens.
class NumberGridScreen : public AnalysisScreen {
 public:
  NumberGridScreen(ui::WindowSystem& system, ScreenInput& input, ScreenMode mode,
                   ui::Window& parent)
      : AnalysisScreen(system, input, mode, parent) {}

 protected:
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

  // The slot boxes and the cells with their numbers.
  void paintGrid(gfx::DrawContext& dc) const;
  // The slots, the selection frames, the screen's message on the draft and
  // the focus cell.
  void paintDraft(gfx::DrawContext& dc, const AppState& state) const;
  // What the draft's state is, below the slots.
  virtual void paintDraftMessage(gfx::DrawContext& dc, const AppState& state) const = 0;

 private:
  // The focus cell shows while the numbers, not a button, take the keys.
  bool numbersHaveTheKeyboard() const;
  // The outline of the focus cell in its own colour, or back in the grid's.
  void drawFocusCell(gfx::DrawContext& dc) const;

  // The number under the keyboard's focus cell; hidden until an arrow is pressed.
  int focusCell_ = kLowestNumber;
  bool focusCellShown_ = false;
};

}  // namespace mirrabel
