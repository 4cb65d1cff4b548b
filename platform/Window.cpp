/*
 * Keeps a window's geometry and pixels and decides when they are redrawn. Frame and client area
 * are held in screen coordinates, while the surface begins at the frame's top left, so client
 * drawing is first shifted by the distance between the two. Two kinds of redraw are tracked apart:
 * invalidated client areas gather until runPaint hands them to paint, and a changed caption, menu
 * or active state makes renderChrome draw the frame again. Surface and drawing log come from the
 * window system and go back to it in the destructor.
 */
#include "platform/Window.h"

#include <cassert>

#include "platform/MenuDrawing.h"
#include "platform/WindowLook.h"
#include "platform/WindowSystem.h"

namespace mirrabel::ui {

namespace {

// A named object of the same type as *menu, so the constructor's conditional picks one or the
// other without copying a resource.
const MenuResource kNoMenu{};

Rect dialogClient(const Rect& frame) {
  return {frame.left + look::kDialogBorder, frame.top + look::kDialogBorder + look::kCaptionHeight,
          frame.right - look::kDialogBorder, frame.bottom - look::kDialogBorder};
}

}  // namespace

Window::Window(WindowSystem& system, std::string caption, Window* parent, const MenuResource* menu,
               CloseBox closeBox)
    : system_(system),
      serial_(system.nextSerial()),
      caption_(std::move(caption)),
      parent_(parent),
      isDialog_(false),
      hasCloseBox_(closeBox == CloseBox::Yes),
      frame_{0, 0, kScreenWidth, kScreenHeight},
      client_(kClientAreaOnScreen),
      menu_(menu != nullptr ? *menu : kNoMenu),
      log_(system.drawingLog()) {}

Window::Window(WindowSystem& system, std::string caption, Window& owner, DialogFrame frame)
    : system_(system),
      serial_(system.nextSerial()),
      caption_(std::move(caption)),
      parent_(&owner),
      isDialog_(true),
      hasCloseBox_(true),
      frame_(frame.onScreen),
      client_(dialogClient(frame.onScreen)),
      menu_(kNoMenu),
      log_(system.drawingLog()) {}

Window::~Window() {
  // A width of 0 means that pixels() never made a surface, so there is none to give back.
  if (surface_.width() != 0) system_.giveBack(std::move(surface_));
  system_.giveBack(std::move(log_));
}

gfx::Surface& Window::pixels() const {
  if (surface_.width() == 0) {
    surface_ = system_.surfaceFor(frame_.width(), frame_.height(), look::kFace);
  }
  return surface_;
}

Point Window::clientToScreen(Point client) const {
  return {client.x + client_.left, client.y + client_.top};
}

// For a full window this is (1, 39). A dialog's position on the screen cancels out, leaving its
// border and caption height.
Point Window::clientOriginInSurface() const {
  return {client_.left - frame_.left, client_.top - frame_.top};
}

Button& Window::addButton(int id, std::string text, Rect client) {
  assert(button(id) == nullptr && "addButton: this window already has a button with that id");
  // Each button is held by pointer, so references and pointers to it stay valid when the vector
  // grows.
  buttons_.push_back(std::make_unique<Button>(*this, id, std::move(text), client));
  return *buttons_.back();
}

Button* Window::button(int id) const {
  for (const auto& b : buttons_) {
    if (b->id() == id) return b.get();
  }
  return nullptr;
}

std::vector<Button*> Window::buttons() const {
  std::vector<Button*> all;
  all.reserve(buttons_.size());
  for (const auto& b : buttons_) all.push_back(b.get());
  return all;
}

void Window::setCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  frameDirty_ = true;
}

void Window::setCommandEnabled(int command, bool enabled) {
  if (menu_.setCommandEnabled(command, enabled)) frameDirty_ = true;
}

void Window::setCommandText(int command, const std::string& text) {
  if (menu_.setCommandText(command, text)) frameDirty_ = true;
}

void Window::invalidate(Rect client) {
  invalid_ = invalid_.united(client.intersected(clientRect()));
}

void Window::eraseAndInvalidate() {
  const Point origin = clientOriginInSurface();
  pixels().fill(clientRect().translated(origin.x, origin.y), look::kFace);
  invalidate();
}

gfx::DrawContext Window::drawingContext() {
  const Point origin = clientOriginInSurface();
  return gfx::DrawContext(pixels(), origin, clientRect().translated(origin.x, origin.y), &log_);
}

void Window::close() {
  system_.closeWindow(*this);
}

void Window::paint(gfx::DrawContext&) {}
bool Window::onCommand(int, const Button*) {
  return false;
}
void Window::onLeftButtonDown(Point) {}
bool Window::onKeyDown(Key) {
  return false;
}
void Window::onButtonFocusChanged() {}
std::string Window::focusText() const {
  return focusedButton_ != nullptr ? focusedButton_->text() : std::string();
}
void Window::onDestroy() {}

void Window::runPaint() {
  const Rect area = invalid_;
  // Cleared before paint runs, so that an invalidate made by paint itself is kept for the next
  // round instead of being wiped.
  invalid_ = {};
  if (area.isEmpty()) return;
  // Comes after the empty check: when there is nothing to paint, the log keeps the last paint and
  // the drawings after it.
  log_.clear();
  const Point origin = clientOriginInSurface();
  gfx::DrawContext dc(pixels(), origin, area.translated(origin.x, origin.y), &log_);
  paint(dc);
}

// In screen coordinates, and empty without a close box. In a full window with its 18-pixel caption
// bar it is {2, 2, 20, 17}: 18 wide, 15 high.
Rect Window::chromeCloseBox() const {
  if (!hasCloseBox_) return {};
  const int top = frame_.top + (isDialog_ ? look::kDialogBorder : 1);
  const int left = frame_.left + (isDialog_ ? look::kDialogBorder : 1);
  return {left + 1, top + 1, left + 1 + 18, top + look::kCaptionHeight - 2};
}

void Window::renderChrome(bool active) {
  if (!frameDirty_ && active == frameDrawnActive_) return;
  frameDirty_ = false;
  frameDrawnActive_ = active;
  gfx::Surface& surface = pixels();
  const Rect whole = surface.bounds();
  const Rect box = chromeCloseBox().translated(-frame_.left, -frame_.top);
  if (isDialog_) {
    // Only the edge lines, not a filled panel: no repaint of the client area is requested here, so
    // its pixels must survive.
    look::drawRaisedEdge(surface, whole, whole);
    const int edge = look::kDialogBorder;
    look::drawCaptionBar(surface, {edge, edge, whole.right - edge, edge + look::kCaptionHeight},
                         caption_, active, box);
    return;
  }
  surface.fill({0, 0, whole.right, 1}, look::kBlack);
  surface.fill({0, whole.bottom - 1, whole.right, whole.bottom}, look::kBlack);
  surface.fill({0, 0, 1, whole.bottom}, look::kBlack);
  surface.fill({whole.right - 1, 0, whole.right, whole.bottom}, look::kBlack);
  look::drawCaptionBar(surface, {1, 1, whole.right - 1, 1 + look::kCaptionHeight}, caption_, active,
                       box);
  // From here on screen coordinates are used on the surface unshifted, which holds because a full
  // window's frame starts at (0, 0).
  drawMenuBar(surface, menu_);
  surface.fill({1, kMenuBarOnScreen.bottom, whole.right - 1, client_.top}, look::kBlack);
}

}  // namespace mirrabel::ui
