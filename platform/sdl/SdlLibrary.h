#pragma once

#include <SDL.h>

#include "base/Result.h"

namespace mirrabel::ui::sdl {

// The SDL2 functions that the front end calls, found in the library when a
// window is opened rather than when the program starts: SDL2 pulls in some
// fifty libraries, whose loading took most of the start of every run that
// opens no window (scripts, exports).
struct SdlLibrary {
  decltype(&SDL_InitSubSystem) initSubSystem = nullptr;
  decltype(&SDL_QuitSubSystem) quitSubSystem = nullptr;
  decltype(&SDL_GetError) getError = nullptr;
  decltype(&SDL_GetCurrentVideoDriver) getCurrentVideoDriver = nullptr;
  decltype(&SDL_GetDisplayUsableBounds) getDisplayUsableBounds = nullptr;
  decltype(&SDL_SetHint) setHint = nullptr;
  decltype(&SDL_CreateWindow) createWindow = nullptr;
  decltype(&SDL_DestroyWindow) destroyWindow = nullptr;
  decltype(&SDL_SetWindowTitle) setWindowTitle = nullptr;
  decltype(&SDL_SetWindowIcon) setWindowIcon = nullptr;
  decltype(&SDL_CreateRGBSurfaceWithFormat) createRGBSurfaceWithFormat = nullptr;
  decltype(&SDL_LockSurface) lockSurface = nullptr;
  decltype(&SDL_UnlockSurface) unlockSurface = nullptr;
  decltype(&SDL_FreeSurface) freeSurface = nullptr;
  decltype(&SDL_CreateRenderer) createRenderer = nullptr;
  decltype(&SDL_DestroyRenderer) destroyRenderer = nullptr;
  decltype(&SDL_RenderSetLogicalSize) renderSetLogicalSize = nullptr;
  decltype(&SDL_RenderSetIntegerScale) renderSetIntegerScale = nullptr;
  decltype(&SDL_SetRenderDrawColor) setRenderDrawColor = nullptr;
  decltype(&SDL_RenderClear) renderClear = nullptr;
  decltype(&SDL_RenderCopy) renderCopy = nullptr;
  decltype(&SDL_RenderPresent) renderPresent = nullptr;
  decltype(&SDL_CreateTexture) createTexture = nullptr;
  decltype(&SDL_DestroyTexture) destroyTexture = nullptr;
  decltype(&SDL_UpdateTexture) updateTexture = nullptr;
  decltype(&SDL_WaitEvent) waitEvent = nullptr;
  decltype(&SDL_PollEvent) pollEvent = nullptr;
  decltype(&SDL_RegisterEvents) registerEvents = nullptr;
  decltype(&SDL_PushEvent) pushEvent = nullptr;
  decltype(&SDL_GetWindowFlags) getWindowFlags = nullptr;
  decltype(&SDL_RestoreWindow) restoreWindow = nullptr;
  decltype(&SDL_RaiseWindow) raiseWindow = nullptr;
};

// Loads SDL2 (libSDL2-2.0.so.0) and finds every function of SdlLibrary. The
// library stays loaded until the program ends, as SDL's threads and exit
// handlers may outlive its windows.
Result<SdlLibrary> loadSdlLibrary();

}  // namespace mirrabel::ui::sdl
