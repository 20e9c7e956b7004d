#pragma once

// A rectangle on the screen in pixels held as reals: its top-left corner,
// x to the right and y downwards, and its extents.
struct Rect {
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;
};
