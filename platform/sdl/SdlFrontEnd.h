#pragma once

#include <memory>
#include <string_view>

#include "base/Result.h"
#include "platform/Surface.h"
#include "platform/WindowFrontEnd.h"

namespace mirrabel::ui::sdl {

struct SdlOptions {
  // Whole-number scale of the 640 x 480 screen, lowered to the largest that
  // fits the display; 0: the largest that fits.
  int scale = 0;
  // The window's icon; may be null.
  const gfx::Surface* icon = nullptr;
  // The window's class (X11 WM_CLASS, Wayland app id), so that the desktop
  // matches the window to the program's desktop entry; empty: SDL's default.
  std::string windowClass;
};

// A real window showing the screen scaled by a whole factor, turning mouse and
// keyboard into the window system's input. Closing the window quits.
class SdlFrontEnd final : public WindowFrontEnd {
 public:
  // Fails at once when there is no display.
  static Result<std::unique_ptr<SdlFrontEnd>> create(const SdlOptions& options);
  ~SdlFrontEnd() override;

  void present(const gfx::Surface& screen, std::string_view title) override;
  bool waitForInput(WindowSystem& system) override;

  int scale() const;
  // Brings the window to the front (restoring it when minimized) on the next
  // wait for input. Safe from any thread; false when the request could not
  // be queued.
  bool requestRaise();

  struct Impl;
  explicit SdlFrontEnd(std::unique_ptr<Impl> impl);

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace mirrabel::ui::sdl
