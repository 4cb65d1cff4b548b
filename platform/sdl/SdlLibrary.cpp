/*
 * Opens the SDL2 shared library by name at run time and fills a table of function pointers from
 * it. The loader makes one dlopen call, then looks up each entry by its exported name, and gives
 * back either the whole table or an error carrying the dynamic linker's message. A caller never
 * gets a partly filled table. The handle itself is not kept; the pointers in the table are what
 * the front end works with.
 */
#include "platform/sdl/SdlLibrary.h"

#include <dlfcn.h>

#include <string>

namespace mirrabel::ui::sdl {

namespace {

// Points `function` at the library's `name`; false when it has none.
template <typename Function>
bool find(void* library, const char* name, Function& function) {
  // Function is deduced from the field passed in, so the pointer gets that field's type. The
  // compiler cannot check that the name in the string belongs to that field.
  function = reinterpret_cast<Function>(::dlsym(library, name));
  return function != nullptr;
}

}  // namespace

Result<SdlLibrary> loadSdlLibrary() {
  // RTLD_NOW resolves the library's own undefined symbols here, so a broken installation fails at
  // this call and not in the middle of drawing. RTLD_LOCAL keeps its symbols out of the lookups of
  // libraries loaded later.
  void* library = ::dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) return Error(std::string("cannot load SDL2: ") + ::dlerror());
  SdlLibrary sdl;
  // The chain stops at the first name that is not found. A new field in SdlLibrary needs its own
  // line here, or it stays null although the load succeeds.
  const bool found =
      find(library, "SDL_InitSubSystem", sdl.initSubSystem) &&
      find(library, "SDL_QuitSubSystem", sdl.quitSubSystem) &&
      find(library, "SDL_GetError", sdl.getError) &&
      find(library, "SDL_GetCurrentVideoDriver", sdl.getCurrentVideoDriver) &&
      find(library, "SDL_GetDisplayUsableBounds", sdl.getDisplayUsableBounds) &&
      find(library, "SDL_SetHint", sdl.setHint) &&
      find(library, "SDL_CreateWindow", sdl.createWindow) &&
      find(library, "SDL_DestroyWindow", sdl.destroyWindow) &&
      find(library, "SDL_SetWindowTitle", sdl.setWindowTitle) &&
      find(library, "SDL_SetWindowIcon", sdl.setWindowIcon) &&
      find(library, "SDL_CreateRGBSurfaceWithFormat", sdl.createRGBSurfaceWithFormat) &&
      find(library, "SDL_LockSurface", sdl.lockSurface) &&
      find(library, "SDL_UnlockSurface", sdl.unlockSurface) &&
      find(library, "SDL_FreeSurface", sdl.freeSurface) &&
      find(library, "SDL_CreateRenderer", sdl.createRenderer) &&
      find(library, "SDL_DestroyRenderer", sdl.destroyRenderer) &&
      find(library, "SDL_RenderSetLogicalSize", sdl.renderSetLogicalSize) &&
      find(library, "SDL_RenderSetIntegerScale", sdl.renderSetIntegerScale) &&
      find(library, "SDL_SetRenderDrawColor", sdl.setRenderDrawColor) &&
      find(library, "SDL_RenderClear", sdl.renderClear) &&
      find(library, "SDL_RenderCopy", sdl.renderCopy) &&
      find(library, "SDL_RenderPresent", sdl.renderPresent) &&
      find(library, "SDL_CreateTexture", sdl.createTexture) &&
      find(library, "SDL_DestroyTexture", sdl.destroyTexture) &&
      find(library, "SDL_UpdateTexture", sdl.updateTexture) &&
      find(library, "SDL_WaitEvent", sdl.waitEvent) &&
      find(library, "SDL_PollEvent", sdl.pollEvent) &&
      find(library, "SDL_RegisterEvents", sdl.registerEvents) &&
      find(library, "SDL_PushEvent", sdl.pushEvent) &&
      find(library, "SDL_GetWindowFlags", sdl.getWindowFlags) &&
      find(library, "SDL_RestoreWindow", sdl.restoreWindow) &&
      find(library, "SDL_RaiseWindow", sdl.raiseWindow);
  // No other lookup has run since the one that failed, so dlerror still describes that missing
  // function.
  if (!found) return Error(std::string("cannot load SDL2: ") + ::dlerror());
  return sdl;
}

}  // namespace mirrabel::ui::sdl
