#include "platform/graphics/PolygonOwners.h"

#include "platform/graphics/Framebuffer.h"
#include "platform/graphics/Rasteriser.h"

OwnerMap PaintOwners(const std::vector<TaggedPolygon>& polygons) {
  // The framebuffer holds four bits a pixel: the tag is painted in two
  // passes of four bits each, in the same order, so both passes leave the
  // same polygon's nibble on every pixel.
  Framebuffer low;
  Framebuffer high;
  for (const TaggedPolygon& polygon : polygons) {
    const std::span<const PolyPoint> points(polygon.Points.data(),
                                            static_cast<std::size_t>(polygon.Count));
    const int lowNibble = polygon.Tag & 15;
    const int highNibble = polygon.Tag >> 4;
    FillPolygon(low, points, {SolidFill, lowNibble}, lowNibble);
    FillPolygon(high, points, {SolidFill, highNibble}, highNibble);
  }
  OwnerMap owners(low.Pixels.size());
  for (std::size_t i = 0; i < owners.size(); ++i) {
    owners[i] = static_cast<std::uint8_t>(low.Pixels[i] | (high.Pixels[i] << 4));
  }
  return owners;
}

void PolygonRecorder::FillPoly(std::span<const PolyPoint> points) {
  inner_.FillPoly(points);
  if (points.size() < 3 || points.size() > 4) return;
  TaggedPolygon polygon;
  polygon.Count = static_cast<int>(points.size());
  for (std::size_t i = 0; i < points.size(); ++i) polygon.Points[i] = points[i];
  polygon.Tag = tag_;
  polygons_.push_back(polygon);
}
