#include "platform/sdl/SdlFrontEnd.h"

#include <SDL.h>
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

namespace mirrabel::ui::sdl {

static_assert(sizeof(gfx::Color) == 3, "the screen is uploaded as packed RGB24 rows");

struct SdlFrontEnd::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  int scale = 1;
  std::string title;

  ~Impl() {
    if (texture != nullptr) SDL_DestroyTexture(texture);
    if (renderer != nullptr) SDL_DestroyRenderer(renderer);
    if (window != nullptr) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
};

namespace {

Error failure(const char* what) {
  return Error(std::string(what) + ": " + SDL_GetError());
}

// The largest scale at which the window fits the display, when the display says.
std::optional<int> scaleForDisplay() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return std::nullopt;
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
bool initVideoQuietly() {
  std::fflush(stderr);
  const int saved = ::dup(STDERR_FILENO);
  const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved >= 0 && devNull >= 0) ::dup2(devNull, STDERR_FILENO);
  const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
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

void setIcon(SDL_Window* window, const gfx::Surface& icon) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, icon.width(), icon.height(), 24, SDL_PIXELFORMAT_RGB24);
  if (surface == nullptr) return;
  SDL_LockSurface(surface);
  for (int y = 0; y < icon.height(); ++y) {
    auto* row = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < icon.width(); ++x) {
      const gfx::Color c = icon.pixel(x, y);
      row[3 * x] = c.r;
      row[3 * x + 1] = c.g;
      row[3 * x + 2] = c.b;
    }
  }
  SDL_UnlockSurface(surface);
  SDL_SetWindowIcon(window, surface);
  SDL_FreeSurface(surface);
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
      return std::nullopt;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    default:
      return std::nullopt;
  }
}

// Hands one event to the system; false when the user closed the window.
bool translate(const SDL_Event& event, WindowSystem& system) {
  switch (event.type) {
    case SDL_QUIT:
      return false;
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
  return true;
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
  setWindowClass(options.windowClass);
  if (!initVideoQuietly()) {
    return Error("cannot open the display " + displayName() + ": " + SDL_GetError());
  }
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  if (!driverRequested && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return Error("cannot open the display " + displayName());
  }
  auto impl = std::make_unique<Impl>();
  // A scale asked for that does not fit is lowered to one that does.
  const std::optional<int> fitting = scaleForDisplay();
  impl->scale = options.scale > 0 ? std::min(options.scale, fitting.value_or(options.scale))
                                  : fitting.value_or(1);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // At (0, 0) like the main window; a window manager may still move it.
  impl->window = SDL_CreateWindow("Quorvane 'Mirrabel' Analyzer", 0, 0, kScreenWidth * impl->scale,
                                  kScreenHeight * impl->scale, 0);
  if (impl->window == nullptr) return failure("cannot open a window");
  impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED);
  if (impl->renderer == nullptr) impl->renderer = SDL_CreateRenderer(impl->window, -1, 0);
  if (impl->renderer == nullptr) return failure("cannot draw in the window");
  SDL_RenderSetLogicalSize(impl->renderer, kScreenWidth, kScreenHeight);
  SDL_RenderSetIntegerScale(impl->renderer, SDL_TRUE);
  impl->texture = SDL_CreateTexture(impl->renderer, SDL_PIXELFORMAT_RGB24,
                                    SDL_TEXTUREACCESS_STREAMING, kScreenWidth, kScreenHeight);
  if (impl->texture == nullptr) return failure("cannot draw in the window");
  if (options.icon != nullptr) setIcon(impl->window, *options.icon);
  return std::make_unique<SdlFrontEnd>(std::move(impl));
}

int SdlFrontEnd::scale() const {
  return impl_->scale;
}

void SdlFrontEnd::present(const gfx::Surface& screen, std::string_view title) {
  if (title != impl_->title) {
    impl_->title = std::string(title);
    SDL_SetWindowTitle(impl_->window, impl_->title.c_str());
  }
  SDL_UpdateTexture(impl_->texture, nullptr, screen.pixels().data(),
                    screen.width() * static_cast<int>(sizeof(gfx::Color)));
  SDL_SetRenderDrawColor(impl_->renderer, 0, 0, 0, 255);
  SDL_RenderClear(impl_->renderer);
  SDL_RenderCopy(impl_->renderer, impl_->texture, nullptr, nullptr);
  SDL_RenderPresent(impl_->renderer);
}

bool SdlFrontEnd::waitForInput(WindowSystem& system) {
  SDL_Event event;
  if (SDL_WaitEvent(&event) == 0) return false;
  if (!translate(event, system)) return false;
  while (SDL_PollEvent(&event) != 0) {
    if (!translate(event, system)) return false;
  }
  return true;
}

}  // namespace mirrabel::ui::sdl
