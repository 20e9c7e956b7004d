/*
 * Tallies which node owns each screen pixel while passing the drawing on to the wrapped screen.
 * SetDrawnNode sets the node that later shapes are credited to, so it has to come before them;
 * FillPoly and FillEllipse turn shapes into spans that Paint writes into the owner map, later
 * shapes overwriting earlier ones. ClearViewPort empties the map, and Largest counts it on demand.
 */
#include "platform/graphics/VisibleAreas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

VisibleAreas::VisibleAreas(Graphics& screen)
    : ForwardingGraphics(screen), owner_(static_cast<std::size_t>(ScreenWidth) * ScreenHeight, 0) {}

void VisibleAreas::ClearViewPort() {
  ForwardingGraphics::ClearViewPort();
  std::fill(owner_.begin(), owner_.end(), 0);
}

void VisibleAreas::SetDrawnNode(const DrawnNode& node) {
  ForwardingGraphics::SetDrawnNode(node);
  // Node numbers above what a pixel holds are not tallied.
  node_ = node.Node >= 0 && node.Node <= 255 ? node.Node : 0;
}

// Bounds are inclusive and may lie off the screen, as they are clipped here.
void VisibleAreas::Paint(long left, long top, long right, long bottom) {
  left = std::max(left, 0L);
  top = std::max(top, 0L);
  right = std::min(right, static_cast<long>(ScreenWidth) - 1);
  bottom = std::min(bottom, static_cast<long>(ScreenHeight) - 1);
  for (long y = top; y <= bottom; ++y) {
    const auto row = owner_.begin() + y * ScreenWidth;
    // A span wholly off one side has left above right after clipping, and filling it would run
    // backwards.
    if (left <= right) std::fill(row + left, row + right + 1, static_cast<std::uint8_t>(node_));
  }
}

void VisibleAreas::FillPoly(std::span<const PolyPoint> points) {
  ForwardingGraphics::FillPoly(points);
  if (points.size() != 4) return;
  // A rectangle: two points share each x and each y.
  long left = points[0].X, right = left, top = points[0].Y, bottom = top;
  for (const PolyPoint& p : points) {
    left = std::min<long>(left, p.X);
    right = std::max<long>(right, p.X);
    top = std::min<long>(top, p.Y);
    bottom = std::max<long>(bottom, p.Y);
  }
  // Every point must be a corner of the bounding box. (0,0), (4,1), (4,5), (0,4) fails because y =
  // 1 lies on neither edge.
  for (const PolyPoint& p : points) {
    if ((p.X != left && p.X != right) || (p.Y != top && p.Y != bottom)) return;
  }
  Paint(left, top, right, bottom);
}

void VisibleAreas::FillEllipse(int x, int y, int xRadius, int yRadius) {
  ForwardingGraphics::FillEllipse(x, y, xRadius, yRadius);
  // The screen's ellipse reaches half a pixel past its radii.
  const double rx = std::abs(static_cast<double>(xRadius)) + 0.5;
  // The added half also keeps the divisor above zero for a zero radius.
  const double ry = std::abs(static_cast<double>(yRadius)) + 0.5;
  const long top = std::max(0L, static_cast<long>(std::ceil(y - ry)));
  const long bottom =
      std::min(static_cast<long>(ScreenHeight) - 1, static_cast<long>(std::floor(y + ry)));
  for (long row = top; row <= bottom; ++row) {
    const double dy = (row - y) / ry;
    // With both radii 2 and x = 10, the row two below the centre has dy = 2 / 2.5 = 0.8 and half =
    // 1.5, so columns 9 to 11 are painted. The max keeps rounding from putting a negative number
    // under the root.
    const double half = rx * std::sqrt(std::max(0.0, 1.0 - dy * dy));
    Paint(static_cast<long>(std::ceil(x - half)), row, static_cast<long>(std::floor(x + half)),
          row);
  }
}

std::vector<NodeArea> VisibleAreas::Largest() const {
  // One entry per value a byte can hold, so any owner is a valid index until the erase below.
  std::vector<NodeArea> areas(256);
  for (std::size_t n = 0; n < areas.size(); ++n) areas[n].Node = static_cast<int>(n);
  for (const std::uint8_t owner : owner_) ++areas[owner].Pixels;
  std::erase_if(areas, [](const NodeArea& a) { return a.Node == 0 || a.Pixels == 0; });
  // Entries start in node order, so a stable sort leaves ties that way.
  std::stable_sort(areas.begin(), areas.end(),
                   [](const NodeArea& a, const NodeArea& b) { return a.Pixels > b.Pixels; });
  return areas;
}
