#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/Geometry.h"
#include "platform/Button.h"
#include "platform/DrawContext.h"
#include "platform/DrawingLog.h"
#include "platform/Key.h"
#include "platform/Menu.h"
#include "platform/MenuResource.h"
#include "platform/Surface.h"

namespace mirrabel::ui {

class WindowSystem;

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// Every full window is 640 x 480 at (0, 0): a one-pixel border, an 18-pixel
// caption bar, a 19-pixel menu bar and a one-pixel line under it, so the
// client area is 638 x 440 at (1, 39) of the screen.
inline constexpr Rect kClientAreaOnScreen{1, 39, 639, 479};

// The main window's system menu: a close box at the left of its caption bar.
enum class CloseBox { No, Yes };

// A top-level window of the program. Derive from it, override paint and the
// handlers, and give it to WindowSystem::show. The window system owns it from
// then on and destroys it some time after close().
class Window {
 public:
  // A full window. `parent` is the window it lies over (null only for the
  // main window); `menu` may be null for a window without a menu bar, which
  // then keeps an empty bar.
  Window(WindowSystem& system, std::string caption, Window* parent, const MenuResource* menu,
         CloseBox closeBox = CloseBox::No);
  virtual ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  WindowSystem& system() const { return system_; }
  // Told apart from every other window of the run, those closed before included.
  std::uint64_t serial() const { return serial_; }
  const std::string& caption() const { return caption_; }
  // The caption bar shows the new caption from the next composed screen on.
  void setCaption(std::string caption);
  Window* parent() const { return parent_; }
  bool isDialog() const { return isDialog_; }
  // Shown and not yet closed.
  bool isOpen() const { return open_; }

  Rect frameOnScreen() const { return frame_; }
  Rect clientOnScreen() const { return client_; }
  // {0, 0, width, height}: the client area in its own coordinates.
  Rect clientRect() const { return {0, 0, client_.width(), client_.height()}; }
  Point clientToScreen(Point client) const;

  // Buttons in creation order, which is the Tab order. Ids are unique per window.
  Button& addButton(int id, std::string text, Rect client);
  Button* button(int id) const;
  std::vector<Button*> buttons() const;
  // The one of its buttons that holds the focus, if any.
  Button* focusedButton() const { return focusedButton_; }
  // What holds the window's keyboard focus, in words, for the spoken
  // screens: the focused button's text, or nothing.
  virtual std::string focusText() const;

  // Commands the menu lacks are ignored (and read as not enabled).
  const Menu& menu() const { return menu_; }
  void setCommandEnabled(int command, bool enabled);
  bool isCommandEnabled(int command) const { return menu_.isCommandEnabled(command); }
  void setCommandText(int command, const std::string& text);
  std::vector<int> greyedCommands() const { return menu_.greyedCommands(); }

  // Marks part of the client area for repainting, without erasing it first:
  // the paint that follows draws over the old pixels, clipped to the union of
  // everything invalidated since the last paint.
  void invalidate(Rect client);
  void invalidate() { invalidate(clientRect()); }
  // Clears the client area to the face colour a new window starts with and
  // asks for a whole paint: for a change that the window's own paint does not
  // draw over everywhere. The clearing is no drawing of the window's and is
  // not logged.
  void eraseAndInvalidate();
  // The area waiting for a paint, in client pixels; empty when none.
  Rect invalidArea() const { return invalid_; }

  // For drawing outside a paint (the refresh commands): clipped to the client
  // area and recorded in the drawing log.
  gfx::DrawContext drawingContext();
  // Cleared when a paint begins; then holds that paint and every drawing after it.
  const gfx::DrawingLog& drawingLog() const { return log_; }
  // The window's own pixels, frame and client area, its top-left at frameOnScreen().
  const gfx::Surface& surface() const { return pixels(); }

  // Destroys the window and every window lying over it that it owns (its
  // children first): onDestroy runs now, the object is freed once the current
  // message has been handled. Closing the main window ends the program.
  void close();

 protected:
  // A dialog: `frameOnScreen` is its whole rectangle, `owner` the window it
  // belongs to.
  struct DialogFrame {
    Rect onScreen;
  };
  Window(WindowSystem& system, std::string caption, Window& owner, DialogFrame frame);

  // Draw the client area; `dc` is clipped to the area being repainted.
  virtual void paint(gfx::DrawContext& dc);
  // A command from a button of this window (source set), a menu item, or a
  // command routed without a source. Return whether this window handled it;
  // unhandled commands without a source go on to the parent.
  virtual bool onCommand(int command, const Button* source);
  virtual void onLeftButtonDown(Point client);
  // A key the window system has no use for: an arrow key outside a menu, or
  // Space or Enter while none of the window's buttons holds the focus. Return
  // whether the window used it; an arrow key it uses takes the focus from its
  // buttons, so that Space and Enter come here next.
  virtual bool onKeyDown(Key key);
  // The focus moved to another of its buttons, or away from all of them.
  virtual void onButtonFocusChanged();
  // From now on the arrow keys move the focus between the buttons as Tab and
  // BackTab do (Right and Down forward, Left and Up back), for a window whose
  // buttons are all it offers the keyboard; onKeyDown no longer sees them.
  void letArrowsMoveTheFocus() { arrowsMoveFocus_ = true; }
  // The command that Escape sends the window when no menu or dialog is open
  // over it; 0, the default, for none.
  void setEscapeCommand(int command) { escapeCommand_ = command; }
  // The window is being destroyed; its children already are.
  virtual void onDestroy();

 private:
  friend class WindowSystem;

  void runPaint();
  // The surface, made (filled with the face colour) the first time anything
  // draws on it or shows it: a run that never paints, such as a script
  // without a line, makes none.
  gfx::Surface& pixels() const;
  Point clientOriginInSurface() const;
  Rect chromeCloseBox() const;
  // Border, caption bar and menu bar, redrawn when they changed.
  void renderChrome(bool active);

  WindowSystem& system_;
  std::uint64_t serial_;
  std::string caption_;
  Window* parent_;
  bool isDialog_;
  bool hasCloseBox_;
  bool arrowsMoveFocus_ = false;
  int escapeCommand_ = 0;
  bool open_ = false;
  Rect frame_;
  Rect client_;
  Menu menu_;
  std::vector<std::unique_ptr<Button>> buttons_;
  Button* focusedButton_ = nullptr;
  Rect invalid_;
  gfx::DrawingLog log_;
  // Empty until pixels() makes it; made on demand, so also by the const
  // surface().
  mutable gfx::Surface surface_;
  bool frameDirty_ = true;
  bool frameDrawnActive_ = false;
};

}  // namespace mirrabel::ui
