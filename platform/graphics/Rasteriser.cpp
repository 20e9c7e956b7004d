#include "platform/graphics/Rasteriser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/graphics/FillPatterns.h"

namespace {

using Wide = long long;

Wide FloorDiv(Wide a, Wide b) {
  const Wide q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

Wide CeilDiv(Wide a, Wide b) { return -FloorDiv(-a, b); }

void SolidSpan(Framebuffer& frame, int y, int x0, int x1, int color) {
  std::memset(frame.Row(y) + x0, color & 15, static_cast<std::size_t>(x1 - x0 + 1));
}

// A span clipped to the screen; nothing when it lies off the screen.
void ClippedSpan(Framebuffer& frame, int y, Wide x0, Wide x1, FillStyle fill) {
  x0 = std::max<Wide>(x0, 0);
  x1 = std::min<Wide>(x1, ScreenWidth - 1);
  if (x0 <= x1) FillSpan(frame, y, static_cast<int>(x0), static_cast<int>(x1), fill);
}

// The inclusive range of steps i in [0, steps] whose pixel lies in [lo, hi]
// along an axis where the pixel of step i is start + direction * i.
bool StepsOnAxis(Wide start, int direction, Wide steps, Wide lo, Wide hi, Wide& first, Wide& last) {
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

}  // namespace

void FillSpan(Framebuffer& frame, int y, int x0, int x1, FillStyle fill) {
  const std::uint8_t bits = FillPatternBits[fill.Pattern][y & 7];
  if (bits == 0xFF) return SolidSpan(frame, y, x0, x1, fill.Color);
  if (bits == 0x00) return SolidSpan(frame, y, x0, x1, 0);
  // One row of the pattern in colours, then copied along the span.
  std::array<std::uint8_t, 8> colours{};
  for (int i = 0; i < 8; ++i) {
    colours[i] = (bits & (0x80 >> i)) ? static_cast<std::uint8_t>(fill.Color & 15) : 0;
  }
  std::uint8_t* row = frame.Row(y);
  for (int x = x0; x <= x1; ++x) row[x] = colours[x & 7];
}

void DrawLine(Framebuffer& frame, PolyPoint from, PolyPoint to, int color) {
  // The pixel of step i along the major axis is offset along the minor axis
  // by i * minor / major rounded half up, computed exactly. Only the steps
  // whose pixel is on the screen are visited: the first one is found in
  // closed form, the rest follow incrementally.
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
  if (minor > 0) {
    // offset(i) = floor((2 i minor + major) / (2 major)).
    first = std::max(first, CeilDiv(2 * major * offsetFirst - major, 2 * minor));
    last = std::min(last, CeilDiv(2 * major * (offsetLast + 1) - major, 2 * minor) - 1);
  }
  if (first > last) return;

  const auto ink = static_cast<std::uint8_t>(color & 15);
  const Wide twoMajor = 2 * major;
  Wide numerator = 2 * first * minor + major;
  Wide offset = major > 0 ? numerator / twoMajor : 0;
  Wide remainder = major > 0 ? numerator % twoMajor : 0;
  for (Wide i = first; i <= last; ++i) {
    const Wide a = majorStart + majorDir * i;
    const Wide b = minorStart + minorDir * offset;
    const Wide x = steep ? b : a;
    const Wide y = steep ? a : b;
    frame.Pixels[static_cast<std::size_t>(y * ScreenWidth + x)] = ink;
    remainder += 2 * minor;
    if (remainder >= twoMajor) {
      remainder -= twoMajor;
      ++offset;
    }
  }
}

void FillPolygon(Framebuffer& frame, std::span<const PolyPoint> points, FillStyle fill,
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

  // Crossings of one row; a row crosses each edge at most once.
  std::array<double, 32> local{};
  std::vector<double> many;
  double* crossings = local.data();
  if (n > local.size()) {
    many.resize(n);
    crossings = many.data();
  }
  for (int y = top; y <= bottom; ++y) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const PolyPoint a = points[i];
      const PolyPoint b = points[(i + 1) % n];
      // Half-open in y, so a vertex on the row counts once per side.
      if ((a.Y <= y && y < b.Y) || (b.Y <= y && y < a.Y)) {
        // Exact for 16-bit points: the product is an integer below 2^33 and
        // a quotient that is not whole stays at least 2^-16 from one.
        const double x = a.X + static_cast<double>(Wide{y - a.Y} * (b.X - a.X)) / (b.Y - a.Y);
        crossings[count++] = x;
      }
    }
    std::sort(crossings, crossings + count);
    for (std::size_t i = 0; i + 1 < count; i += 2) {
      const Wide left = static_cast<Wide>(std::ceil(crossings[i]));
      const Wide right = static_cast<Wide>(std::floor(crossings[i + 1]));
      ClippedSpan(frame, y, left, right, fill);
    }
  }
  for (std::size_t i = 0; i < n; ++i) DrawLine(frame, points[i], points[(i + 1) % n], outlineColor);
}

namespace {

// Half-width of the ellipse's row dy: the largest w with
// (w / (rx + 1/2))^2 + (dy / (ry + 1/2))^2 <= 1, or -1 outside the ellipse.
// In integers, with a = 2 rx + 1 and b = 2 ry + 1: the largest w with
// 4 b^2 w^2 <= a^2 (b^2 - 4 dy^2). a and b are at most 65535 and the
// estimate from the square root is at most rx, so w stays within 0..rx and
// every product is at most (b (a + 1))^2 < (2^16 2^16)^2 = 2^64.
Wide RowHalfWidth(Wide rx, Wide ry, Wide dy) {
  if (dy < -ry || dy > ry) return -1;
  using Exact = std::uint64_t;
  const auto a = static_cast<Exact>(2 * rx + 1);
  const auto b = static_cast<Exact>(2 * ry + 1);
  const auto twoDy = static_cast<Exact>(2 * std::abs(dy));
  const Exact limit = a * a * (b * b - twoDy * twoDy);
  const Exact fourB2 = 4 * b * b;
  Exact w = static_cast<Exact>(std::sqrt(static_cast<double>(limit) / static_cast<double>(fourB2)));
  while (w > 0 && w * w * fourB2 > limit) --w;
  while ((w + 1) * (w + 1) * fourB2 <= limit) ++w;
  return static_cast<Wide>(w);
}

}  // namespace

void FillEllipseShape(Framebuffer& frame, int x, int y, int xRadius, int yRadius, FillStyle fill,
                      int outlineColor) {
  const Wide rx = DrawnRadius(xRadius);
  const Wide ry = DrawnRadius(yRadius);
  const Wide top = std::max<Wide>(Wide{y} - ry, 0);
  const Wide bottom = std::min<Wide>(Wide{y} + ry, ScreenHeight - 1);
  if (top > bottom) return;
  const FillStyle outline{SolidFill, outlineColor};
  Wide above = RowHalfWidth(rx, ry, top - 1 - y);
  Wide here = RowHalfWidth(rx, ry, top - y);
  for (Wide row = top; row <= bottom; ++row) {
    const Wide below = RowHalfWidth(rx, ry, row + 1 - y);
    // A pixel is inside when its four neighbours are in the ellipse too;
    // the rest of the row is the outline.
    const Wide inner = std::min({here - 1, above, below});
    const int r = static_cast<int>(row);
    if (inner < 0) {
      ClippedSpan(frame, r, x - here, x + here, outline);
    } else {
      ClippedSpan(frame, r, x - here, x - inner - 1, outline);
      ClippedSpan(frame, r, x - inner, x + inner, fill);
      ClippedSpan(frame, r, x + inner + 1, x + here, outline);
    }
    above = here;
    here = below;
  }
}

bool EllipseCovers(int x, int y, int xRadius, int yRadius, int px, int py) {
  const Wide rx = std::min<Wide>(std::abs(Wide{xRadius}), LargestRadius);
  const Wide ry = std::min<Wide>(std::abs(Wide{yRadius}), LargestRadius);
  const Wide half = RowHalfWidth(rx, ry, Wide{py} - y);
  return half >= 0 && std::abs(Wide{px} - x) <= half;
}

namespace {

// DrawLine's pixel of step i along the major axis, offset along the minor
// axis by floor((2 i minor + major) / (2 major)).
bool LineCovers(PolyPoint from, PolyPoint to, int px, int py) {
  const Wide dx = Wide{to.X} - from.X;
  const Wide dy = Wide{to.Y} - from.Y;
  const bool steep = std::abs(dy) > std::abs(dx);
  const Wide major = steep ? std::abs(dy) : std::abs(dx);
  const Wide minor = steep ? std::abs(dx) : std::abs(dy);
  const int majorDir = (steep ? dy : dx) < 0 ? -1 : 1;
  const int minorDir = (steep ? dx : dy) < 0 ? -1 : 1;
  const Wide i = ((steep ? Wide{py} - from.Y : Wide{px} - from.X)) * majorDir;
  if (i < 0 || i > major) return false;
  const Wide offset = major > 0 ? (2 * i * minor + major) / (2 * major) : 0;
  return (steep ? Wide{px} - from.X : Wide{py} - from.Y) == minorDir * offset;
}

}  // namespace

bool PolygonCovers(std::span<const PolyPoint> points, int px, int py) {
  const std::size_t n = points.size();
  if (n < 3) return false;
  std::array<double, 32> local{};
  std::vector<double> many;
  double* crossings = local.data();
  if (n > local.size()) {
    many.resize(n);
    crossings = many.data();
  }
  std::size_t count = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const PolyPoint a = points[i];
    const PolyPoint b = points[(i + 1) % n];
    if ((a.Y <= py && py < b.Y) || (b.Y <= py && py < a.Y)) {
      crossings[count++] = a.X + static_cast<double>(Wide{py - a.Y} * (b.X - a.X)) / (b.Y - a.Y);
    }
  }
  std::sort(crossings, crossings + count);
  for (std::size_t i = 0; i + 1 < count; i += 2) {
    if (px >= std::ceil(crossings[i]) && px <= std::floor(crossings[i + 1])) return true;
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (LineCovers(points[i], points[(i + 1) % n], px, py)) return true;
  }
  return false;
}
