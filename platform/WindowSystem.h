#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "base/Geometry.h"
#include "platform/Button.h"
#include "platform/DialogTemplate.h"
#include "platform/DrawingLog.h"
#include "platform/Key.h"
#include "platform/Surface.h"
#include "platform/WindowInput.h"

namespace mirrabel::ui {

class Dialog;
class MenuTracker;
class Window;

// What chooseMenuCommand did.
enum class MenuChoice {
  Chosen,    // the command was posted to the window
  Greyed,    // the item is greyed: its pop-ups opened and closed, nothing chosen
  NotFound,  // the window's menu has no item with this command
  Blocked,   // the window takes no input now (a dialog or another window lies over it)
};

// The screen, the window stack (the main window at the bottom, then screens,
// dialogs on top), the keyboard focus and the message queue. One object,
// passed to whoever needs it; front ends feed it input and show compose().
//
// Messages: input and posted commands wait in a queue; processPending()
// handles them in order and, only when none waits, paints the visible windows
// that have an invalid area. Only the top-most window takes input: the
// top-most screen, or the open dialog, which blocks everything beneath.
//
// Three files hold it, each with a map at its top: WindowSystem.cpp the
// stack and the messages, WindowSystemInput.cpp the mouse, the keys and the
// focus, WindowSystemComposition.cpp the paints and the composed screen.
class WindowSystem {
 public:
  WindowSystem();
  ~WindowSystem();
  WindowSystem(const WindowSystem&) = delete;
  WindowSystem& operator=(const WindowSystem&) = delete;

  // Puts the window on top of the stack, whole client area invalid, and gives
  // it the keyboard focus. The first window shown is the main window.
  Window& show(std::unique_ptr<Window> window);
  // Constructs W(*this, args...) and shows it.
  template <class W, class... Args>
  W& open(Args&&... args) {
    auto window = std::make_unique<W>(*this, std::forward<Args>(args)...);
    W& shown = *window;
    show(std::move(window));
    return shown;
  }
  // Returns at once; the dialog is then the top of the stack until it ends.
  Dialog& openDialog(Window& owner, const DialogTemplate& dialog,
                     const gfx::Bitmap* icon = nullptr);

  // Queues a command for the window, without a source.
  void postCommand(Window& target, int command);
  // Synchronous, without a source: handled by the window holding the keyboard
  // focus, or else by its parent, and so on up to the main window. Returns
  // whether some window handled it.
  bool sendCommand(int command);
  // The same, to `window` and then up its parent chain.
  bool sendCommandTo(Window& window, int command);
  // Handles every queued message, paints included, until nothing is left.
  void processPending();

  // Input in screen pixels, queued until processPending.
  void deliver(const InputEvent& event);
  void mouseDown(Point screen) { deliver(MouseDown{screen}); }
  void mouseUp(Point screen) { deliver(MouseUp{screen}); }
  void mouseMove(Point screen) { deliver(MouseMove{screen}); }
  void keyDown(Key key) { deliver(KeyDown{key}); }

  // Chooses the item with this command from the window's menu bar with the
  // mouse, as a user does: presses its bar item, moves through the pop-ups to
  // the item (handling every pending message after each step, so the open
  // pop-ups show in between) and releases there. Messages already waiting
  // are handled first; the chosen command is posted and waits for
  // processPending.
  MenuChoice chooseMenuCommand(Window& window, int command);

  // The whole 640 x 480 screen: the top-most full window, the dialogs over
  // it, and an open menu on top. A screen alone is shown from its own pixels,
  // so the picture is good until the windows next change.
  const gfx::Surface& compose();

  // Bottom to top, dialogs left out; the first is the main window.
  std::vector<Window*> windows() const;
  Window* mainWindow() const;
  // The top-most window that is not a dialog.
  Window* activeScreen() const;
  // The dialog on top of the stack, if one is open.
  Dialog* activeDialog() const;
  // The top of the stack: the window that holds the keyboard focus.
  Window* focusWindow() const;
  // The button of focusWindow() that holds the focus, if any.
  Button* focusedButton() const;
  bool isMenuOpen() const;

  // True once the main window has been destroyed: the program ends.
  bool hasQuit() const { return quit_; }
  // The user closed the program's window: runs the quit handler, then closes
  // the main window if the handler left it open and did not hold the quit back.
  void quit();

  // Keys that mean the same in every window (the program's shortcuts) go to
  // this handler first, before an open menu, dialog or screen sees them; it
  // returns whether it took the key.
  using ShortcutHandler = std::function<bool(Key)>;
  void setShortcutHandler(ShortcutHandler handler) { shortcuts_ = std::move(handler); }
  // Told, after a key that moved the keyboard focus within the window that
  // holds it (Tab, BackTab, the arrows, the menu bar's items), what holds it
  // now in words (Window::focusText, or the selected menu item). A key that
  // opens or closes a window moves nothing: the program tells of that.
  using FocusListener = std::function<void(const std::string& focusText)>;
  void setFocusListener(FocusListener listener) { focusListener_ = std::move(listener); }
  // What the program does before it ends when the user closes its window;
  // it returns false to hold the quit back (to ask the user first).
  void setQuitHandler(std::function<bool()> handler) { quitHandler_ = std::move(handler); }

 private:
  friend class Window;

  struct CommandMessage {
    std::uint64_t target;
    int command;
  };
  using Message = std::variant<InputEvent, CommandMessage>;

  std::uint64_t nextSerial() { return ++lastSerial_; }
  // A surface of that size filled with `fill`: one that a destroyed window
  // gave back where there is one, so that opening a screen costs a fill
  // rather than fresh memory faulted in page by page.
  gfx::Surface surfaceFor(int width, int height, gfx::Color fill);
  // An empty drawing log with the room of one that a destroyed window gave
  // back: a screen's first paint records its calls without growing it.
  gfx::DrawingLog drawingLog();
  void giveBack(gfx::Surface surface);
  void giveBack(gfx::DrawingLog log);
  Window* findWindow(std::uint64_t serial) const;
  // The top-most full window: it and the dialogs over it are what shows.
  std::size_t firstVisibleIndex() const;
  void drawButtons(const Window& window, gfx::Surface& target) const;
  void closeWindow(Window& window);
  bool paintOneWindow();
  void dispatch(const Message& message);
  void handleInput(const InputEvent& event);
  void handleMouseDown(Point at);
  void handleMouseUp(Point at);
  void handleMouseMove(Point at);
  void handleKey(Key key);
  void dispatchKey(Key key);
  // Where the keyboard focus is: the window holding it and its words.
  struct FocusSpot {
    std::uint64_t window = 0;
    std::string text;
    bool operator==(const FocusSpot&) const = default;
  };
  FocusSpot focusSpot() const;
  void postChosen(std::optional<int> command, Window* window);
  void moveFocus(Window& window, bool forward);
  void focusButton(Window& window, Button* button);
  void click(Button& button);
  void releaseCapture();
  MenuChoice chooseStepByStep(Window& window, int command);
  void reapClosed();

  // Before the windows: they give their surfaces and logs back as they are
  // destroyed.
  std::vector<gfx::Surface> spareSurfaces_;
  std::vector<gfx::DrawingLog> spareLogs_;
  std::vector<std::unique_ptr<Window>> stack_;
  std::vector<std::unique_ptr<Window>> closed_;
  std::deque<Message> queue_;
  std::unique_ptr<MenuTracker> menu_;
  // Made at the first compose of more than one window (a dialog, a menu): a
  // run that shows or saves nothing else never needs it.
  gfx::Surface screen_;
  std::uint64_t lastSerial_ = 0;
  // The button the mouse went down on, until the mouse comes up.
  Button* capturedButton_ = nullptr;
  // The close box the mouse went down on, until the mouse comes up.
  std::uint64_t closeBoxWindow_ = 0;
  bool processing_ = false;
  int keepClosed_ = 0;
  bool quit_ = false;
  ShortcutHandler shortcuts_;
  std::function<bool()> quitHandler_;
  FocusListener focusListener_;
};

}  // namespace mirrabel::ui
