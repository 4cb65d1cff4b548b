#pragma once

#include <string>
#include <vector>

namespace mirrabel::ui {

// Positions and sizes of a template are dialog units.
struct DialogUnitRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct DialogControl {
  enum class Kind { Text, Button, Icon, Frame };
  Kind kind = Kind::Text;
  std::string text;  // the text, the button label, or the icon's resource name
  DialogUnitRect rect;
  int id = -1;           // buttons: the command they end the dialog with (OK is 1)
  bool centred = false;  // texts: centred in their rectangle instead of left-aligned
};

// A modal dialog: caption, system-menu close box, its controls. The rectangle
// places the dialog relative to its owner's client area.
struct DialogTemplate {
  std::string name;  // DIALOG_1 ... ABOUT
  std::string caption;
  DialogUnitRect rect;
  std::vector<DialogControl> controls;
};

}  // namespace mirrabel::ui
