/*
 * Draws polygons and lines straight from their definitions, as a standard to compare the
 * rasteriser with. FillPolygon finds where each visible row crosses the edges, paints between
 * pairs of crossings with FillSpan, then draws the outline over the fill. DrawLine has StepsOnAxis
 * narrow the walk to its visible steps first, so its loop writes pixels without a bounds test.
 */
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

// The polygon fill and the line as first written: every row intersected
// with every edge in floating point, the crossings sorted, and every line
// clipped in closed form. Slow and plainly right, it is the oracle that the
// rasteriser's incremental walks must match pixel for pixel.
namespace reference {

using Wide = long long;

// Division truncates towards zero, so an inexact quotient of operands with different signs comes
// out one too high: -7 / 2 gives -3, corrected here to -4. The divisor must not be zero.
inline Wide FloorDiv(Wide a, Wide b) {
  const Wide q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

inline Wide CeilDiv(Wide a, Wide b) { return -FloorDiv(-a, b); }

// Narrows steps 0..steps to those whose position lies in lo..hi; false when none does. Start -3,
// direction 1, 10 steps and range 0..639 give first 3 and last 10.
inline bool StepsOnAxis(Wide start, int direction, Wide steps, Wide lo, Wide hi, Wide& first,
                        Wide& last) {
  if (direction > 0) {
    first = lo - start;
    last = hi - start;
  } else {
    first = start - hi;
    last = start - lo;
  }
  first = std::max<Wide>(first, 0);
  last = std::min(last, steps);
  return first <= last;
}

inline void DrawLine(Framebuffer& frame, PolyPoint from, PolyPoint to, int color) {
  const Wide dx = Wide{to.X} - from.X;
  const Wide dy = Wide{to.Y} - from.Y;
  const bool steep = std::abs(dy) > std::abs(dx);
  const Wide major = steep ? std::abs(dy) : std::abs(dx);
  const Wide minor = steep ? std::abs(dx) : std::abs(dy);
  const Wide majorStart = steep ? from.Y : from.X;
  const Wide minorStart = steep ? from.X : from.Y;
  const int majorDir = (steep ? dy : dx) < 0 ? -1 : 1;
  const int minorDir = (steep ? dx : dy) < 0 ? -1 : 1;
  const Wide majorLimit = steep ? ScreenHeight - 1 : ScreenWidth - 1;
  const Wide minorLimit = steep ? ScreenWidth - 1 : ScreenHeight - 1;
  Wide first = 0;
  Wide last = 0;
  if (!StepsOnAxis(majorStart, majorDir, major, 0, majorLimit, first, last)) return;
  Wide offsetFirst = 0;
  Wide offsetLast = 0;
  if (!StepsOnAxis(minorStart, minorDir, minor, 0, minorLimit, offsetFirst, offsetLast)) return;
  // Step i has the minor offset floor((2 * i * minor + major) / (2 * major)), so offset k is first
  // reached at step ceil((2 * major * k - major) / (2 * minor)). The last step is the one before
  // offsetLast + 1 is reached. With minor 0 this would divide by zero.
  if (minor > 0) {
    first = std::max(first, CeilDiv(2 * major * offsetFirst - major, 2 * minor));
    last = std::min(last, CeilDiv(2 * major * (offsetLast + 1) - major, 2 * minor) - 1);
  }
  if (first > last) return;
  const Wide twoMajor = 2 * major;
  // Enters the walk with the remainder it would have had from the unclipped start, so clipping
  // shifts no pixel. From (0, 0) to (4, 2) the offsets are 0, 1, 1, 2, 2.
  Wide numerator = 2 * first * minor + major;
  Wide offset = major > 0 ? numerator / twoMajor : 0;
  Wide remainder = major > 0 ? numerator % twoMajor : 0;
  for (Wide i = first; i <= last; ++i) {
    const Wide a = majorStart + majorDir * i;
    const Wide b = minorStart + minorDir * offset;
    const Wide x = steep ? b : a;
    const Wide y = steep ? a : b;
    frame.Pixels[static_cast<std::size_t>(y * ScreenWidth + x)] =
        static_cast<std::uint8_t>(color & 15);
    remainder += 2 * minor;
    if (remainder >= twoMajor) {
      remainder -= twoMajor;
      ++offset;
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
