#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/graphics/Rasteriser.h"
#include "support/ReferencePolygonFill.h"

namespace {

PolyPoint P(int x, int y) { return {static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)}; }

// Polygons of 3 to 6 points drawn by the rasteriser and by the reference
// fill, each onto the picture left by the ones before: the pictures must
// stay the same. The points come in the shapes that stress the walks:
// small triangles like a relief's cells, shapes across the screen's edges,
// slivers and points with equal rows or columns, and the whole 16-bit range.
TEST(PolygonFill, FuzzedPolygonsMatchTheReferenceFill) {
  std::mt19937 random(2022);
  std::uniform_int_distribution<int> full(-32768, 32767);
  std::uniform_int_distribution<int> around(-60, 700);
  std::uniform_int_distribution<int> step(-6, 6);
  std::uniform_int_distribution<int> edge(-16390, 16390);
  Framebuffer actual;
  Framebuffer expected;
  for (int i = 0; i < 6000; ++i) {
    const int kind = i % 5;
    const std::size_t count = kind == 4 ? 4 + random() % 3 : (i % 7 == 0 ? 4 : 3);
    std::vector<PolyPoint> points;
    const int cx = around(random), cy = around(random);
    for (std::size_t k = 0; k < count; ++k) {
      switch (kind) {
        case 0:  // a relief's cell: a few pixels around a point
          points.push_back(P(cx + step(random), cy + step(random)));
          break;
        case 1:  // across the screen and its edges
          points.push_back(P(around(random), around(random)));
          break;
        case 2:  // rows or columns shared: flat tops, flat sides, lines
          points.push_back(k % 2 ? P(cx, around(random)) : P(around(random), cy));
          break;
        case 3:  // about the limit of the narrow arithmetic
          points.push_back(P(edge(random), k == 0 ? cy : edge(random)));
          break;
        default:
          points.push_back(P(full(random), full(random)));
      }
    }
    const FillStyle fill{static_cast<int>(random() % 12), static_cast<int>(random() % 16)};
    const int outline = static_cast<int>(random() % 16);
    FillPolygon(actual, points, fill, outline);
    reference::FillPolygon(expected, points, fill, outline);
    if (i % 50 == 0 || kind >= 3) {
      ASSERT_TRUE(actual.Pixels == expected.Pixels)
          << "polygon " << i << ":" << PolygonText(points);
    }
  }
  ASSERT_TRUE(actual.Pixels == expected.Pixels);
}

}  // namespace
