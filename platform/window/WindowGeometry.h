#pragma once

#include <algorithm>

#include "platform/graphics/Graphics.h"
#include "platform/window/Display.h"

// Where the picture lies in a window: as large as fits in proportion,
// centred, black bars on the other two sides.
struct PictureViewport {
  int X = 0;
  int Y = 0;
  int Width = ScreenWidth;
  int Height = ScreenHeight;
  bool operator==(const PictureViewport&) const = default;
};

// height: the frame's, the picture's 480 or more with explore mode's bar.
inline PictureViewport FitPicture(WindowSize window, int height = ScreenHeight) {
  const long long w = std::max(1, window.Width);
  const long long h = std::max(1, window.Height);
  PictureViewport view;
  if (w * height > h * ScreenWidth) {
    // Wider than the picture: bars left and right.
    view.Height = static_cast<int>(h);
    view.Width = static_cast<int>(std::max(1LL, h * ScreenWidth / height));
    view.X = static_cast<int>((w - view.Width) / 2);
  } else {
    view.Width = static_cast<int>(w);
    view.Height = static_cast<int>(std::max(1LL, w * height / ScreenWidth));
    view.Y = static_cast<int>((h - view.Height) / 2);
  }
  return view;
}

// The picture's pixel shown at a window pixel. The window repeats pixels
// by this same rule, so a pointer always names the pixel it is on. Points
// in the bars, or outside the window, are taken to the picture's edge.
inline int LogicalCoordinate(int windowCoordinate, int viewStart, int viewLength, int length) {
  const long long offset = static_cast<long long>(windowCoordinate) - viewStart;
  if (offset <= 0) return 0;
  return static_cast<int>(std::min<long long>(length - 1, offset * length / viewLength));
}

struct LogicalPoint {
  int X = 0;
  int Y = 0;
};

// Points in explore mode's bar are taken to the picture's bottom row: the
// pointer stands on the picture or on its edge.
inline LogicalPoint WindowToLogical(int x, int y, const PictureViewport& view,
                                    int height = ScreenHeight) {
  return {LogicalCoordinate(x, view.X, view.Width, ScreenWidth),
          std::min(ScreenHeight - 1, LogicalCoordinate(y, view.Y, view.Height, height))};
}
