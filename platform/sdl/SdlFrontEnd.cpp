#include "platform/sdl/SdlFrontEnd.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "base/Quoted.h"
#include "platform/Window.h"
#include "platform/WindowScale.h"
#include "platform/WindowSystem.h"
#include "platform/sdl/SdlLibrary.h"

namespace mirrabel::ui::sdl {

static_assert(sizeof(gfx::Color) == 3, "the screen is uploaded as packed RGB24 rows");

struct SdlFrontEnd::Impl {
  explicit Impl(const SdlLibrary& library) : sdl(library) {}

  SdlLibrary sdl;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int scale = 1;
  std::string title;
  // The event type of requestRaise; set once before any other thread asks.
  Uint32 raiseEvent = static_cast<Uint32>(-1);

  ~Impl() {
    if (texture != nullptr) sdl.destroyTexture(texture);
    if (renderer != nullptr) sdl.destroyRenderer(renderer);
    if (window != nullptr) sdl.destroyWindow(window);
    sdl.quitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

Error failure(const SdlLibrary& sdl, const char* what) {
  return Error(std::string(what) + ": " + sdl.getError());
}

// The largest scale at which the window fits the display, when the display says.
std::optional<int> scaleForDisplay(const SdlLibrary& sdl) {
  SDL_Rect usable;
  if (sdl.getDisplayUsableBounds(0, &usable) != 0) return std::nullopt;
  return largestScaleThatFits(usable.w, usable.h);
}

// The display the user's environment names, for the message when it cannot
// be opened.
std::string displayName() {
  std::string names;
  for (const char* variable : {"WAYLAND_DISPLAY", "DISPLAY"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr) continue;
    if (!names.empty()) names += " or ";
    names += std::string(variable) + "=" + quotedName(value);
  }
  return names;
}

// SDL's video drivers and the libraries beneath them print their own notes
// on standard error while they look for a display (a missing
// XDG_RUNTIME_DIR, say); the user gets one line of ours instead.
bool initVideoQuietly(const SdlLibrary& sdl) {
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved >= 0 && devNull >= 0) ::dup2(devNull, STDERR_FILENO);
  const bool started = sdl.initSubSystem(SDL_INIT_VIDEO) == 0;
  if (saved >= 0) {
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
  }
  if (devNull >= 0) ::close(devNull);
  return started;
}

// SDL reads the class from the environment when its video driver starts; a
// class the user set there already is kept.
void setWindowClass(const std::string& windowClass) {
  if (windowClass.empty()) return;
  setenv("SDL_VIDEO_X11_WMCLASS", windowClass.c_str(), 0);
  setenv("SDL_VIDEO_WAYLAND_WMCLASS", windowClass.c_str(), 0);
}

void setIcon(const SdlLibrary& sdl, SDL_Window* window, const gfx::Surface& icon) {
  SDL_Surface* surface =
      sdl.createRGBSurfaceWithFormat(0, icon.width(), icon.height(), 24, SDL_PIXELFORMAT_RGB24);
  if (surface == nullptr) return;
  sdl.lockSurface(surface);
  for (int y = 0; y < icon.height(); ++y) {
    auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < icon.width(); ++x) {
      const gfx::Color c = icon.pixel(x, y);
      row[3 * x] = c.r;
      row[3 * x + 1] = c.g;
      row[3 * x + 2] = c.b;
    }
  }
  sdl.unlockSurface(surface);
  sdl.setWindowIcon(window, surface);
  sdl.freeSurface(surface);
}

std::optional<Key> translateKey(const SDL_KeyboardEvent& key) {
  switch (key.keysym.sym) {
    case SDLK_TAB:
      return (key.keysym.mod & KMOD_SHIFT) != 0 ? Key::BackTab : Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_ESCAPE:
      return Key::Escape;
    case SDLK_F10:
      return Key::F10;
    case SDLK_F12:
      return Key::F12;
    case SDLK_q:
      if ((key.keysym.mod & KMOD_CTRL) != 0) return Key::CtrlQ;
      break;
    case SDLK_LEFT:
      return (key.keysym.mod & KMOD_CTRL) != 0 ? Key::CtrlLeft : Key::Left;
    case SDLK_RIGHT:
      return (key.keysym.mod & KMOD_CTRL) != 0 ? Key::CtrlRight : Key::Right;
    case SDLK_UP:
      return (key.keysym.mod & KMOD_CTRL) != 0 ? Key::CtrlUp : Key::Up;
    case SDLK_DOWN:
      return (key.keysym.mod & KMOD_CTRL) != 0 ? Key::CtrlDown : Key::Down;
    case SDLK_HOME:
      return Key::Home;
    case SDLK_END:
      return Key::End;
    default:
      break;
  }
  // SDL names a letter key by its lower-case character, a digit key by its digit.
  const SDL_Keycode sym = key.keysym.sym;
  if ((key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) return std::nullopt;
  if ((sym >= SDLK_a && sym <= SDLK_z) || (sym >= SDLK_0 && sym <= SDLK_9)) {
    return characterKey(static_cast<char>(sym));
  }
  return std::nullopt;
}

// Hands one event to the system.
void translate(const SDL_Event& event, const SdlFrontEnd::Impl& impl, WindowSystem& system) {
  if (event.type == impl.raiseEvent) {
    if ((impl.sdl.getWindowFlags(impl.window) & SDL_WINDOW_MINIMIZED) != 0) {
      impl.sdl.restoreWindow(impl.window);
    }
    impl.sdl.raiseWindow(impl.window);
    return;
  }
  switch (event.type) {
    case SDL_QUIT:
      // The user closed the window: the program may still ask first (an
      // unsaved draw), so the input goes on.
      system.quit();
      break;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.button == SDL_BUTTON_LEFT)
        system.mouseDown({event.button.x, event.button.y});
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.button == SDL_BUTTON_LEFT) system.mouseUp({event.button.x, event.button.y});
      break;
    case SDL_MOUSEMOTION:
      system.mouseMove({event.motion.x, event.motion.y});
      break;
    case SDL_KEYDOWN:
      // A held Enter or Space would press a button again and again, a held
      // F12 save picture after picture.
      if (event.key.repeat != 0 &&
          (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_SPACE ||
           event.key.keysym.sym == SDLK_F12)) {
        break;
      }
      if (auto key = translateKey(event.key)) system.keyDown(*key);
      break;
    default:
      break;
  }
}

}  // namespace

SdlFrontEnd::SdlFrontEnd(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
SdlFrontEnd::~SdlFrontEnd() = default;

Result<std::unique_ptr<SdlFrontEnd>> SdlFrontEnd::create(const SdlOptions& options) {
  // Left to itself SDL falls back to a driver that shows nothing; only a
  // driver asked for by name may be one of those.
  const bool driverRequested = std::getenv("SDL_VIDEODRIVER") != nullptr;
  if (!driverRequested && std::getenv("DISPLAY") == nullptr &&
      std::getenv("WAYLAND_DISPLAY") == nullptr) {
    return Error("no display to open a window on (DISPLAY is not set)");
  }
  const Result<SdlLibrary> library = loadSdlLibrary();
  if (!library) return Error("cannot open a window: " + library.error().message());
  const SdlLibrary& sdl = *library;
  setWindowClass(options.windowClass);
  if (!initVideoQuietly(sdl)) {
    return Error("cannot open the display " + displayName() + ": " + sdl.getError());
  }
  const std::string_view driver = sdl.getCurrentVideoDriver();
  if (!driverRequested && (driver == "offscreen" || driver == "dummy")) {
    sdl.quitSubSystem(SDL_INIT_VIDEO);
    return Error("cannot open the display " + displayName());
  }
  auto impl = std::make_unique<Impl>(sdl);
  // A scale asked for that does not fit is lowered to one that does.
  const std::optional<int> fitting = scaleForDisplay(sdl);
  impl->scale = options.scale > 0 ? std::min(options.scale, fitting.value_or(options.scale))
                                  : fitting.value_or(1);
  sdl.setHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // At (0, 0) like the main window; a window manager may still move it.
  impl->window = sdl.createWindow("Quorvane 'Mirrabel' Analyzer", 0, 0, kScreenWidth * impl->scale,
                                  kScreenHeight * impl->scale, 0);
  if (impl->window == nullptr) return failure(sdl, "cannot open a window");
  impl->renderer = sdl.createRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED);
  if (impl->renderer == nullptr) impl->renderer = sdl.createRenderer(impl->window, -1, 0);
  if (impl->renderer == nullptr) return failure(sdl, "cannot draw in the window");
  sdl.renderSetLogicalSize(impl->renderer, kScreenWidth, kScreenHeight);
  sdl.renderSetIntegerScale(impl->renderer, SDL_TRUE);
  impl->texture = sdl.createTexture(impl->renderer, SDL_PIXELFORMAT_RGB24,
                                    SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  if (impl->texture == nullptr) return failure(sdl, "cannot draw in the window");
  if (options.icon != nullptr) setIcon(sdl, impl->window, *options.icon);
  impl->raiseEvent = sdl.registerEvents(1);
  return std::make_unique<SdlFrontEnd>(std::move(impl));
}

int SdlFrontEnd::scale() const {
  return impl_->scale;
}

void SdlFrontEnd::present(const gfx::Surface& screen, std::string_view title) {
  if (title != impl_->title) {
    impl_->title = std::string(title);
    impl_->sdl.setWindowTitle(impl_->window, impl_->title.c_str());
  }
  const SdlLibrary& sdl = impl_->sdl;
  sdl.updateTexture(impl_->texture, nullptr, screen.pixels().data(),
                    screen.width() * static_cast<int>(sizeof(gfx::Color)));
  sdl.setRenderDrawColor(impl_->renderer, 0, 0, 0, 255);
  sdl.renderClear(impl_->renderer);
  sdl.renderCopy(impl_->renderer, impl_->texture, nullptr, nullptr);
  sdl.renderPresent(impl_->renderer);
}

bool SdlFrontEnd::waitForInput(WindowSystem& system) {
  SDL_Event event;
  if (impl_->sdl.waitEvent(&event) == 0) return false;
  translate(event, *impl_, system);
  while (impl_->sdl.pollEvent(&event) != 0) translate(event, *impl_, system);
  return true;
}

bool SdlFrontEnd::requestRaise() {
  if (impl_->raiseEvent == static_cast<Uint32>(-1)) return false;
  SDL_Event event{};
  event.type = impl_->raiseEvent;
  return impl_->sdl.pushEvent(&event) == 1;
}

}  // namespace mirrabel::ui::sdl
