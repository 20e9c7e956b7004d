/*
 * Draws each ellipse twice, with FillEllipseShape and with the slower-to-fool reference fill, into
 * two fresh framebuffers, and requires the same pixels in both. Both tests build their ellipses
 * from generators with fixed seeds, so a failing case comes back on the next run, and hand them to
 * one shared comparison.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>

#include "platform/graphics/Framebuffer.h"
#include "platform/graphics/Rasteriser.h"
#include "support/ReferencePolygonFill.h"

namespace {

struct Ellipse {
  int X;
  int Y;
  int XRadius;
  int YRadius;
};

void ExpectSamePixels(const Ellipse& e, int pattern) {
  Framebuffer drawn;
  Framebuffer plain;
  FillEllipseShape(drawn, e.X, e.Y, e.XRadius, e.YRadius, {pattern, 3}, 5);
  reference::FillEllipse(plain, e.X, e.Y, e.XRadius, e.YRadius, {pattern, 3}, 5);
  // The assertion leaves only this helper, so the calling loop goes on and reports later
  // mismatches too.
  ASSERT_TRUE(drawn.Pixels == plain.Pixels)
      << "centre " << e.X << "," << e.Y << " radii " << e.XRadius << "," << e.YRadius;
}

TEST(EllipseRows, EveryPixelWhoseCentreIsInsideUpToTheSixteenBitRange) {
  std::mt19937 random(64);
  auto between = [&](int low, int high) {
    // Both ends are included: between(-32768, 32767) takes the remainder by 65536.
    return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
  };
  for (int i = 0; i < 300; ++i) {
    // Probe-sized discs near the screen, then ellipses of any shape with
    // centres anywhere in the 16-bit range.
    const bool small = i < 150;
    const int reach = small ? 300 : 32767;
    // Braces evaluate their items from left to right, which keeps the order of the random draws
    // fixed. Every third ellipse gets a negative or zero YRadius.
    const Ellipse e{small ? between(-300, 940) : between(-32768, 32767),
                    small ? between(-300, 780) : between(-32768, 32767), between(0, reach),
                    i % 3 == 0 ? -between(0, reach) : between(0, reach)};
    ExpectSamePixels(e, i % 12);
  }
  // Extremes that chance would hardly hit: the second one's right end is at -32768 + 32767 = -1,
  // just left of the screen.
  for (const Ellipse& e : {Ellipse{0, 0, 32767, 1}, Ellipse{-32768, 240, 32767, 32767},
                           Ellipse{320, 32767, 32767, 32767}, Ellipse{639, 479, 0, 32767},
                           Ellipse{-32767, -32767, 32767, 32767}}) {
    ExpectSamePixels(e, SolidFill);
  }
}

TEST(EllipseRows, RadiiPastTheSixteenBitRangeDrawAsTheTrueRadiiFromCentresOnTheScreen) {
  std::mt19937 random(65);
  // The largest radius squared is almost 2^62, so a product of two such squares does not fit 64
  // bits.
  const int radii[] = {0, 1, 300, 640, 700, 32767, 32768, 40000, 1 << 20, 1 << 24, 2147483647};
  for (int i = 0; i < 60; ++i) {
    // The 11 is the length of radii and must change with it.
    const Ellipse e{static_cast<int>(random() % ScreenWidth),
                    static_cast<int>(random() % ScreenHeight), radii[random() % 11],
                    radii[random() % 11]};
    ExpectSamePixels(e, EmptyFill);
  }
}

}  // namespace
