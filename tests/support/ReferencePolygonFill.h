#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "platform/graphics/Framebuffer.h"
#include "platform/graphics/Rasteriser.h"

// The polygon fill, the line and the ellipse by their plain definitions:
// every row of a polygon intersected with every edge in floating point and
// the crossings sorted; a line's pixel at every column (or row) of the
// screen it passes, from the line's equation; an ellipse's pixels tested
// one by one. Slow and plainly right, they are the oracles that the
// rasteriser's incremental walks and clipping must match pixel for pixel.
namespace reference {

using Wide = long long;

inline void Plot(Framebuffer& frame, Wide x, Wide y, int color) {
  if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) return;
  frame.Pixels[static_cast<std::size_t>(y * ScreenWidth + x)] =
      static_cast<std::uint8_t>(color & 15);
}

// One pixel for every step along the longer axis, both ends included: the
// one whose centre lies nearest the true line across it, a tie going the
// way the line goes. Only the steps on the screen are taken; the pixel of
// each is then drawn when it is on the screen.
inline void DrawLine(Framebuffer& frame, PolyPoint from, PolyPoint to, int color) {
  const Wide dx = Wide{to.X} - from.X;
  const Wide dy = Wide{to.Y} - from.Y;
  const bool steep = std::abs(dy) > std::abs(dx);
  const Wide major = steep ? dy : dx;
  const Wide minor = steep ? dx : dy;
  const Wide start = steep ? from.Y : from.X;
  const Wide across = steep ? from.X : from.Y;
  const Wide limit = steep ? ScreenHeight : ScreenWidth;
  const Wide low = std::max<Wide>(std::min(start, start + major), 0);
  const Wide high = std::min<Wide>(std::max(start, start + major), limit - 1);
  for (Wide m = low; m <= high; ++m) {
    // The true line crosses step m at across + minor * m' / major, m' the
    // steps from the start: rounded half towards the line's direction.
    const Wide steps = std::abs(m - start);
    const Wide length = std::abs(major);
    const Wide offset = length == 0 ? 0 : (2 * steps * std::abs(minor) + length) / (2 * length);
    const Wide n = across + (minor < 0 ? -offset : offset);
    Plot(frame, steep ? n : m, steep ? m : n, color);
  }
}

// Whether the centre of pixel (px, py) lies inside the ellipse of centre
// (x, y) whose half-axes reach the outer edges of the pixels rx and ry away:
// (2 dx / (2 rx + 1))^2 + (2 dy / (2 ry + 1))^2 <= 1, exactly.
inline bool InsideEllipse(Wide x, Wide y, Wide rx, Wide ry, Wide px, Wide py) {
  using Huge = __int128;
  const Huge a = 2 * rx + 1;
  const Huge b = 2 * ry + 1;
  const Huge dx = 2 * (px - x);
  const Huge dy = 2 * (py - y);
  return dx * dx * b * b + dy * dy * a * a <= a * a * b * b;
}

// How far row py of the ellipse reaches either side of the centre: the
// largest distance whose pixel centre is inside, found by halving the
// range 0..rx (the inside of a row is one run about the centre); -1 when
// no pixel of the row is inside.
inline Wide RowReach(Wide x, Wide y, Wide rx, Wide ry, Wide py) {
  if (!InsideEllipse(x, y, rx, ry, x, py)) return -1;
  Wide in = 0;
  Wide out = rx + 1;
  while (out - in > 1) {
    const Wide mid = in + (out - in) / 2;
    (InsideEllipse(x, y, rx, ry, x + mid, py) ? in : out) = mid;
  }
  return in;
}

// The ellipse's inside pixels in the fill, those of them with a neighbour
// (left, right, above or below) outside in the outline colour. Radii beyond
// 2^24 are taken as 2^24: from a centre on the screen, no pixel of the
// screen tells them apart.
inline void FillEllipse(Framebuffer& frame, int x, int y, int xRadius, int yRadius, FillStyle fill,
                        int outlineColor) {
  const Wide rx = std::min<Wide>(std::llabs(xRadius), Wide{1} << 24);
  const Wide ry = std::min<Wide>(std::llabs(yRadius), Wide{1} << 24);
  const auto reach = [&](Wide py) { return RowReach(x, y, rx, ry, py); };
  for (Wide py = std::max<Wide>(y - ry, 0); py <= std::min<Wide>(y + ry, ScreenHeight - 1); ++py) {
    const Wide here = reach(py);
    const Wide above = reach(py - 1);
    const Wide below = reach(py + 1);
    for (Wide px = std::max<Wide>(x - here, 0); px <= std::min<Wide>(x + here, ScreenWidth - 1);
         ++px) {
      const Wide dx = std::abs(px - x);
      // The neighbour farther from the centre, or the one above or below.
      const bool edge = dx + 1 > here || dx > above || dx > below;
      const int p = static_cast<int>(px);
      FillSpan(frame, static_cast<int>(py), p, p, edge ? FillStyle{SolidFill, outlineColor} : fill);
    }
  }
}

inline void FillPolygon(Framebuffer& frame, std::span<const PolyPoint> points, FillStyle fill,
                        int outlineColor) {
  const std::size_t n = points.size();
  if (n < 3) return;
  int top = points[0].Y;
  int bottom = points[0].Y;
  for (const PolyPoint& p : points) {
    top = std::min<int>(top, p.Y);
    bottom = std::max<int>(bottom, p.Y);
  }
  top = std::max(top, 0);
  bottom = std::min(bottom, ScreenHeight - 1);
  std::vector<double> crossings;
  for (int y = top; y <= bottom; ++y) {
    crossings.clear();
    for (std::size_t i = 0; i < n; ++i) {
      const PolyPoint a = points[i];
      const PolyPoint b = points[(i + 1) % n];
      // An edge counts at its upper end but not at its lower one, so a vertex passed on the way
      // down gives one crossing, a horizontal edge gives none, and the crossings come in pairs.
      if ((a.Y <= y && y < b.Y) || (b.Y <= y && y < a.Y)) {
        crossings.push_back(a.X + static_cast<double>(Wide{y - a.Y} * (b.X - a.X)) / (b.Y - a.Y));
      }
    }
    std::sort(crossings.begin(), crossings.end());
    // Crossings at 2.5 and 6.25 fill pixels 3 to 6.
    for (std::size_t i = 0; i + 1 < crossings.size(); i += 2) {
      const Wide left = std::max<Wide>(static_cast<Wide>(std::ceil(crossings[i])), 0);
      const Wide right =
          std::min<Wide>(static_cast<Wide>(std::floor(crossings[i + 1])), ScreenWidth - 1);
      if (left <= right) FillSpan(frame, y, static_cast<int>(left), static_cast<int>(right), fill);
    }
  }
  for (std::size_t i = 0; i < n; ++i)
    reference::DrawLine(frame, points[i], points[(i + 1) % n], outlineColor);
}

}  // namespace reference

// The points of a polygon, " x,y" each, for a failure's message.
inline std::string PolygonText(std::span<const PolyPoint> points) {
  std::string text;
  // Appended, not concatenated: an optimised g++ sees a false overlap in
  // the concatenation.
  for (const PolyPoint& p : points) {
    text += ' ';
    text += std::to_string(p.X);
    text += ',';
    text += std::to_string(p.Y);
  }
  return text;
}
