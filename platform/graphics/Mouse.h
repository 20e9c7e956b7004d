#pragma once

#include <algorithm>

#include "platform/graphics/ScreenSize.h"

// Kinds of a polled mouse event, as flags.
inline constexpr int MouseNothing = 0;
inline constexpr int MousePressed = 1;   // a button pressed while none was held
inline constexpr int MouseReleased = 2;  // all buttons released
inline constexpr int MouseMoved = 4;
inline constexpr int MouseHeld = 8;  // a button held past the repeat delay

// Buttons held, as flags.
inline constexpr int LeftButton = 1;
inline constexpr int RightButton = 2;

struct MouseEvent {
  int Kind = MouseNothing;
  int Buttons = 0;
  bool DoubleClick = false;
  int X = 0;  // logical screen pixels
  int Y = 0;
};

// The pointer's position in 8-pixel cells of the 640 x 480 screen.
struct PointerCell {
  int Column = 0;
  int Row = 0;
};

// The cell of a pixel of the screen; a point off the screen counts as the
// nearest pixel on its edge.
inline PointerCell CellOf(int x, int y) {
  return {std::clamp(x, 0, ScreenWidth - 1) / 8, std::clamp(y, 0, ScreenHeight - 1) / 8};
}
