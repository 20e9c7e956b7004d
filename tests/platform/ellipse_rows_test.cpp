/*
 * Compares FillEllipseShape, pixel by pixel, with a slow reference built here. ExpectSamePixels
 * draws one ellipse into two new framebuffers, one by each route, and compares their pixels. For
 * each visible row the reference asks WideRowHalfWidth for the widths of that row and its two
 * neighbours, then paints outline and fill with WideSpan. The random generators have fixed seeds,
 * so a failing ellipse comes back on the next run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "platform/graphics/Framebuffer.h"
#include "platform/graphics/Rasteriser.h"

namespace {

// The ellipse by the same rule in 128-bit integers, with radii cut only at
// 2^20, row by row through the public span fill.
long long WideRowHalfWidth(long long rx, long long ry, long long dy) {
  if (dy < -ry || dy > ry) return -1;
  using Huge = __int128;
  const Huge a = 2 * rx + 1;
  const Huge b = 2 * ry + 1;
  // Column w is in the row when w * w * 4 * b * b <= limit. Radii 1 and 1 give a = b = 3: row 0
  // has limit 81 against 36, row 1 has 45 against 36, so both reach 1 column out. Radii of 2^20
  // take limit to about 2^84, past 64 bits.
  const Huge limit = a * a * (b * b - Huge{4} * dy * dy);
  const Huge fourB2 = 4 * b * b;
  // The double root may be off by rounding; the two loops move it to the exact whole number.
  Huge w = static_cast<Huge>(std::sqrt(static_cast<double>(limit) / static_cast<double>(fourB2)));
  while (w > 0 && w * w * fourB2 > limit) --w;
  while ((w + 1) * (w + 1) * fourB2 <= limit) ++w;
  return static_cast<long long>(w);
}

void WideSpan(Framebuffer& frame, int y, long long x0, long long x1, FillStyle fill) {
  // Clamped while still long long, so the casts below stay in range.
  x0 = std::max<long long>(x0, 0);
  x1 = std::min<long long>(x1, ScreenWidth - 1);
  if (x0 <= x1) FillSpan(frame, y, static_cast<int>(x0), static_cast<int>(x1), fill);
}

void WideEllipse(Framebuffer& frame, int x, int y, int xRadius, int yRadius, FillStyle fill,
                 int outlineColor) {
  const long long rx = std::min<long long>(std::llabs(xRadius), 1 << 20);
  const long long ry = std::min<long long>(std::llabs(yRadius), 1 << 20);
  const long long top = std::max<long long>(y - ry, 0);
  const long long bottom = std::min<long long>(y + ry, ScreenHeight - 1);
  const FillStyle outline{SolidFill, outlineColor};
  for (long long row = top; row <= bottom; ++row) {
    const long long here = WideRowHalfWidth(rx, ry, row - y);
    // A pixel is fill only if its left, right, upper and lower neighbours are in the ellipse. For
    // radii 1 and 1, row 0 gives min(0, 1, 1) = 0, one fill pixel; row 1 has a neighbour at -1, so
    // it is all outline.
    const long long inner = std::min(
        {here - 1, WideRowHalfWidth(rx, ry, row - 1 - y), WideRowHalfWidth(rx, ry, row + 1 - y)});
    const int r = static_cast<int>(row);
    if (inner < 0) {
      WideSpan(frame, r, x - here, x + here, outline);
    } else {
      WideSpan(frame, r, x - here, x - inner - 1, outline);
      WideSpan(frame, r, x - inner, x + inner, fill);
      WideSpan(frame, r, x + inner + 1, x + here, outline);
    }
  }
}

struct Ellipse {
  int X;
  int Y;
  int XRadius;
  int YRadius;
};

void ExpectSamePixels(const Ellipse& e, int pattern) {
  Framebuffer drawn;
  Framebuffer wide;
  FillEllipseShape(drawn, e.X, e.Y, e.XRadius, e.YRadius, {pattern, 3}, 5);
  WideEllipse(wide, e.X, e.Y, e.XRadius, e.YRadius, {pattern, 3}, 5);
  // A failed assertion leaves only this function; the calling loop goes on to its next ellipse.
  ASSERT_TRUE(drawn.Pixels == wide.Pixels)
      << "centre " << e.X << "," << e.Y << " radii " << e.XRadius << "," << e.YRadius;
}

TEST(EllipseRows, SameAsTheWideArithmeticUpToTheSixteenBitRange) {
  std::mt19937 random(64);
  auto between = [&](int low, int high) {
    return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
  };
  for (int i = 0; i < 300; ++i) {
    // Probe-sized discs near the screen, then ellipses of any shape with
    // centres anywhere in the 16-bit range.
    const bool small = i < 150;
    const int reach = small ? 300 : 32767;
    const Ellipse e{small ? between(-300, 940) : between(-32768, 32767),
                    small ? between(-300, 780) : between(-32768, 32767), between(0, reach),
                    i % 3 == 0 ? -between(0, reach) : between(0, reach)};
    ExpectSamePixels(e, i % 12);
  }
  for (const Ellipse& e : {Ellipse{0, 0, 32767, 1}, Ellipse{-32768, 240, 32767, 32767},
                           Ellipse{320, 32767, 32767, 32767}, Ellipse{639, 479, 0, 32767},
                           Ellipse{-32767, -32767, 32767, 32767}}) {
    ExpectSamePixels(e, SolidFill);
  }
}

TEST(EllipseRows, RadiiPastTheSixteenBitRangeDrawAsTheTrueRadiiFromCentresOnTheScreen) {
  std::mt19937 random(65);
  // Values on both sides of 32767, up to the largest int; the index below counts on exactly 11
  // entries.
  const int radii[] = {0, 1, 300, 640, 700, 32767, 32768, 40000, 1 << 20, 1 << 24, 2147483647};
  for (int i = 0; i < 60; ++i) {
    const Ellipse e{static_cast<int>(random() % ScreenWidth),
                    static_cast<int>(random() % ScreenHeight), radii[random() % 11],
                    radii[random() % 11]};
    ExpectSamePixels(e, EmptyFill);
  }
}

}  // namespace
