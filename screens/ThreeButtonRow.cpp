/*
 * Places a caller's three buttons on its screen in fixed slots, matched by index.
 */
#include "screens/ThreeButtonRow.h"

#include <string>

namespace mirrabel {

namespace {

// Just below the area chartRepaint marks, which ends at y = 394.
constexpr int kRowY = 395;
constexpr int kRowHeight = 40;
// The slots abut: 7 + 208 = 215, 215 + 208 = 423.
constexpr std::array<int, 3> kButtonX{7, 215, 423};
constexpr std::array<int, 3> kButtonWidth{208, 208, 209};

}  // namespace

void addThreeButtonRow(AnalysisScreen& screen, const std::array<RowButton, 3>& buttons) {
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    screen.addButton(buttons[i].id, std::string(buttons[i].text),
                     Rect::ofSize(kButtonX[i], kRowY, kButtonWidth[i], kRowHeight));
  }
}

}  // namespace mirrabel
