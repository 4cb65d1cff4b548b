// Every screen, dialog and menu in the states of the guide and in unusual
// ones, checked on its final pixels after every action (picture_faults.h):
// lines and frames unbroken, texts inside the client area, beside each
// other, beside the buttons and across no frame, nothing left of an old text.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/driven_program.h"
#include "history/fixture_history.h"
#include "picture_faults.h"
#include "platform/Dialog.h"
#include "platform/Font.h"
#include "platform/MenuLayout.h"
#include "platform/WindowLook.h"

namespace mirrabel::testing {
namespace {

std::string describe(const Rect& r) {
  return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " +
         std::to_string(r.right) + ", " + std::to_string(r.bottom) + ")";
}

bool inside(const Rect& inner, const Rect& outer) {
  return inner.intersected(outer) == inner;
}

// Every text of a pop-up and the pop-ups it opens, placed as the menus draw
// them: inside its line, the pop-up on the screen.
void popupFaults(const std::vector<ui::MenuItem>& items, const ui::PopupLayout& layout,
                 std::vector<std::string>& faults) {
  const Rect screen{0, 0, ui::kScreenWidth, ui::kScreenHeight};
  if (!inside(layout.box, screen)) faults.push_back("a pop-up leaves the screen");
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Rect& line = layout.items[i];
    const Point at = ui::menuTextPosition(line, false);
    const Rect text{at.x, at.y, at.x + gfx::textWidth(items[i].text), at.y + gfx::kFontHeight};
    if (!inside(text, line)) {
      faults.push_back("\"" + items[i].text + "\" " + describe(text) + " leaves its line " +
                       describe(line));
    }
    if (!items[i].children.empty()) {
      popupFaults(items[i].children, ui::layoutNestedPopup(items[i].children, layout.box, line),
                  faults);
    }
  }
}

// The caption and the menu bar of a full window, and every pop-up of its menu.
std::vector<std::string> chromeFaults(const ui::Window& window) {
  std::vector<std::string> faults;
  const int captionRoom = window.frameOnScreen().width() - 2;
  if (gfx::textWidth(window.caption()) > captionRoom) {
    faults.push_back("the caption \"" + window.caption() + "\" is wider than its bar");
  }
  const auto& bar = window.menu().bar();
  const std::vector<Rect> places = ui::layoutMenuBar(window.menu());
  for (std::size_t i = 0; i < bar.size(); ++i) {
    const Point at = ui::menuTextPosition(places[i], true);
    const Rect text{at.x, at.y, at.x + gfx::textWidth(bar[i].text), at.y + gfx::kFontHeight};
    if (!inside(text, places[i]) || !inside(places[i], ui::kMenuBarOnScreen)) {
      faults.push_back("\"" + bar[i].text + "\" does not fit the menu bar");
    }
    for (std::size_t j = i + 1; j < bar.size(); ++j) {
      if (!places[i].intersected(places[j]).isEmpty()) {
        faults.push_back("\"" + bar[i].text + "\" and \"" + bar[j].text + "\" overlap");
      }
    }
    if (!bar[i].children.empty()) {
      popupFaults(bar[i].children, ui::layoutBarPopup(bar[i].children, places[i]), faults);
    }
  }
  return faults;
}

// Runs each action, then checks the active screen, its menu and any open dialog.
void tourChecks(DrivenProgram& program, const std::vector<std::string>& actions) {
  for (const std::string& action : actions) {
    SCOPED_TRACE(action);
    program.run(action);
    ui::Window& screen = program.activeScreen();
    SCOPED_TRACE(screen.caption());
    EXPECT_EQ(pictureFaults(screen), std::vector<std::string>{});
    EXPECT_EQ(chromeFaults(screen), std::vector<std::string>{});
    if (const ui::Dialog* dialog = program.system().activeDialog()) {
      SCOPED_TRACE(dialog->caption());
      EXPECT_EQ(pictureFaults(*dialog, ui::look::kFace), std::vector<std::string>{});
      if (gfx::textWidth(dialog->caption()) > dialog->frameOnScreen().width() - 2) {
        ADD_FAILURE() << "the caption is wider than its bar";
      }
    }
  }
}

// Each help dialog, opened by `item`, then closed.
std::vector<std::string> withHelp(std::vector<std::string> actions, int item) {
  actions.push_back("menu " + std::to_string(item));
  actions.push_back("button 1");
  return actions;
}

// Every screen in the guide's states, every period and each end of the
// numbers and draws, every help dialog and About.
std::vector<std::string> everyScreen() {
  std::vector<std::string> tour;
  const auto add = [&](const std::vector<std::string>& actions) {
    tour.insert(tour.end(), actions.begin(), actions.end());
  };
  for (int help : {109, 110, 111, 112, 113, 114, 115, 116, 117, 118, 12}) add(withHelp({}, help));
  add(withHelp({"button 1000", "button 718", "button 719", "button 720", "button 721"}, 109));
  add({"button 1013"});
  add(withHelp({"button 1001", "menu 651", "button 1016", "menu 607", "button 1015"}, 110));
  add({"button 1013"});
  add(withHelp({"button 1002", "button 721", "click 596 300", "click 56 300", "button 717"}, 111));
  add({"button 1013"});
  add(withHelp({"button 1003"}, 112));
  add({"button 1013"});
  add(withHelp({"button 1004", "button 1025", "menu 401", "button 1024", "button 1026"}, 1131));
  add(withHelp({"button 1020"}, 1132));
  add({"button 1012", "menu 304", "button 1020", "button 1012", "button 1013"});
  add(withHelp({"button 1005", "click 300 100", "click 600 380"}, 114));
  add({"button 1013"});
  add(withHelp({"button 1006", "button 1022", "button 1026", "button 1023"}, 1151));
  add({"button 1022", "button 1022", "button 1022", "button 1022", "button 1022", "button 1022",
       "button 1022", "button 1022"});
  add(withHelp({"button 1020"}, 1152));
  // The focus cell walks the grid; Space selects and deselects.
  add({"key Right", "key Space", "key Down", "key Space", "key Right", "key Space", "key Down",
       "key Space", "key Right", "key Space", "key Space", "key Left", "key Space"});
  add({"button 1012", "button 1013"});
  // From the first draw to the longest date text (draw 51, Wednesday
  // September 30, 1987) and back to a short one (draw 29, Saturday May  2,
  // 1987): the blanks around the short date must cover the long one.
  add({"button 1007", "button 1021", "button 1024", "button 1024", "button 1024", "button 1024",
       "button 1024", "button 1024", "button 1022", "button 1022", "button 1023", "button 1023",
       "button 1023", "button 1022", "button 1022"});
  add(withHelp({"button 1025", "menu 404"}, 1161));
  add(withHelp({"button 1020", "button 1016", "menu 651", "button 1016"}, 1162));
  add({"button 1012", "button 1025", "button 1020", "button 1012", "button 1013"});
  add(withHelp({"button 1008", "menu 102", "menu 103", "menu 104", "menu 105", "menu 106",
                "button 1016", "menu 101", "menu 651", "button 1016"},
               117));
  add({"button 1013"});
  add(withHelp({"button 1009", "button 1019", "button 1019"}, 118));
  add({"button 1013"});
  add(withHelp({"key T", "button 1032", "button 1031"}, 119));
  add({"button 1013"});
  return tour;
}

TEST(ScreenPictures, EveryScreenDialogAndMenuOnTheShippedDraws) {
  DrivenProgram program;
  tourChecks(program, everyScreen());
}

// 30,000 draws of 1..6: 1 is in every draw (skip counts of five digits, the
// largest bars), 7..51 are never drawn, and the draws' dates run far ahead.
TEST(ScreenPictures, EveryScreenOnThirtyThousandDrawsWithNumbersNeverDrawn) {
  DrivenProgram program(fixtures::historyOf(std::vector<Draw>(30000, Draw{1, 2, 3, 4, 5, 6})));
  tourChecks(program, everyScreen());
}

}  // namespace
}  // namespace mirrabel::testing
