#pragma once

#include <string>

struct SDL_Window;

// SDL names an X window's WM_NAME in the encoding of the locale, a type
// ("UTF-8") that no X convention knows, so that tools reading WM_NAME see
// no title. This names it again as UTF8_STRING, as _NET_WM_NAME already is.
// Windows of other video drivers are left as they are.
void NameXWindow(SDL_Window* window, const std::string& title);

// The descriptor of the X connection that the window's events come on, or
// -1 for a window of another video driver.
int XConnectionOf(SDL_Window* window);

// While one lives, an X error is dropped instead of ending the program:
// the window's end may leave the X server a request about a window it has
// destroyed already, which must not change how the program ends. What came
// before is the X library's handler again once it goes.
class QuietXErrors {
 public:
  QuietXErrors();
  ~QuietXErrors();
  QuietXErrors(const QuietXErrors&) = delete;
  QuietXErrors& operator=(const QuietXErrors&) = delete;

 private:
  void* previous_ = nullptr;
};
