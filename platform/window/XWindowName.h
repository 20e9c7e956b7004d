#pragma once

#include <string>

struct SDL_Window;

// SDL names an X window's WM_NAME in the encoding of the locale, a type
// ("UTF-8") that no X convention knows, so that tools reading WM_NAME see
// no title. This names it again as UTF8_STRING, as _NET_WM_NAME already is.
// Windows of other video drivers are left as they are.
void NameXWindow(SDL_Window* window, const std::string& title);
