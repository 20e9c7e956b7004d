/*
 * Reaches through SDL to the X11 window and connection beneath it; under another video driver, or
 * built without X11, naming does nothing and the connection is -1.
 */
#include "platform/window/XWindowName.h"

#include <SDL.h>
#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

void NameXWindow(SDL_Window* window, const std::string& title) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // SDL checks this version before it fills the struct, so it must be set first.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  ::Display* display = info.info.x11.display;
  const Atom utf8String = XInternAtom(display, "UTF8_STRING", False);
  XChangeProperty(display, info.info.x11.window, XA_WM_NAME, utf8String, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title.data()),
                  static_cast<int>(title.size()));
  // Xlib buffers requests: without the flush the title could wait for a later call.
  XFlush(display);
#else
  (void)window;
  (void)title;
#endif
}

int XConnectionOf(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
  return ConnectionNumber(info.info.x11.display);
#else
  (void)window;
  return -1;
#endif
}

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {
// Xlib ignores the returned value; its default handler would end the process.
int DropXError(::Display*, XErrorEvent*) { return 0; }
}  // namespace

// The handler holds for the whole process, not one display, so nested objects must end in reverse
// order to restore the right one.
QuietXErrors::QuietXErrors() : previous_(reinterpret_cast<void*>(XSetErrorHandler(DropXError))) {}

QuietXErrors::~QuietXErrors() {
  XSetErrorHandler(reinterpret_cast<int (*)(::Display*, XErrorEvent*)>(previous_));
}
#else
QuietXErrors::QuietXErrors() = default;
QuietXErrors::~QuietXErrors() = default;
#endif
