#pragma once

// A place on the screen in pixels held as reals: x to the right, y downwards.
struct RealPoint {
  double x = 0.0;
  double y = 0.0;
};
