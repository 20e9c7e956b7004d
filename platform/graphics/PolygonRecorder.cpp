/*
 * Keeps the three- and four-cornered polygons drawn through a wrapped screen in paint order, and
 * searches that list backwards for the one showing at a pixel.
 */
#include "platform/graphics/PolygonRecorder.h"

#include <algorithm>

#include "platform/graphics/Rasteriser.h"

// The result points into the vector, so recording another polygon or clearing can leave it
// dangling.
const TaggedPolygon* PolygonAt(const std::vector<TaggedPolygon>& polygons, int x, int y) {
  for (std::size_t i = polygons.size(); i-- > 0;) {
    const TaggedPolygon& polygon = polygons[i];
    if (x < polygon.Left || x > polygon.Right || y < polygon.Top || y > polygon.Bottom) continue;
    const std::span<const PolyPoint> points(polygon.Points.data(),
                                            static_cast<std::size_t>(polygon.Count));
    if (PolygonCovers(points, x, y)) return &polygon;
  }
  return nullptr;
}

void PolygonRecorder::FillPoly(std::span<const PolyPoint> points) {
  ForwardingGraphics::FillPoly(points);
  // Larger polygons are drawn but not kept, as Points holds four corners.
  if (points.size() < 3 || points.size() > 4) return;
  TaggedPolygon polygon;
  polygon.Count = static_cast<int>(points.size());
  polygon.Tag = tag_;
  // Starting from 0 instead, corners at X 100 to 200 would get Left 0.
  polygon.Left = polygon.Right = points[0].X;
  polygon.Top = polygon.Bottom = points[0].Y;
  for (std::size_t i = 0; i < points.size(); ++i) {
    polygon.Points[i] = points[i];
    polygon.Left = std::min<int>(polygon.Left, points[i].X);
    polygon.Right = std::max<int>(polygon.Right, points[i].X);
    polygon.Top = std::min<int>(polygon.Top, points[i].Y);
    polygon.Bottom = std::max<int>(polygon.Bottom, points[i].Y);
  }
  polygons_.push_back(polygon);
}
