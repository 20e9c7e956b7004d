#include "platform/graphics/Rasteriser.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/graphics/FillPatterns.h"

namespace {

using Wide = long long;

Wide FloorDiv(Wide a, Wide b) {
  const Wide q = a / b;
  return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

Wide CeilDiv(Wide a, Wide b) { return -FloorDiv(-a, b); }

// A run of one colour. The short runs of small shapes are written as two
// overlapping stores of the nearest size, which is quicker than a call.
[[gnu::always_inline]] inline void SolidSpan(Framebuffer& frame, int y, int x0, int x1, int color) {
  std::uint8_t* at = frame.Row(y) + x0;
  const auto count = static_cast<std::size_t>(x1 - x0 + 1);
  const auto ink = static_cast<std::uint8_t>(color & 15);
  if (count > 16) {
    std::memset(at, ink, count);
    return;
  }
  const std::uint64_t eight = 0x0101010101010101ULL * ink;
  if (count >= 8) {
    std::memcpy(at, &eight, 8);
    std::memcpy(at + count - 8, &eight, 8);
  } else if (count >= 4) {
    const auto four = static_cast<std::uint32_t>(eight);
    std::memcpy(at, &four, 4);
    std::memcpy(at + count - 4, &four, 4);
  } else if (count >= 2) {
    const auto two = static_cast<std::uint16_t>(eight);
    std::memcpy(at, &two, 2);
    std::memcpy(at + count - 2, &two, 2);
  } else {
    *at = ink;
  }
}

// For each row of a pattern, its eight pixels as masks: 0xFF where the
// bit is set, leftmost pixel first.
constexpr std::array<std::array<std::uint8_t, 8>, 256> PatternMasks = [] {
  std::array<std::array<std::uint8_t, 8>, 256> masks{};
  for (int bits = 0; bits < 256; ++bits) {
    for (int i = 0; i < 8; ++i) {
      masks[static_cast<std::size_t>(bits)][static_cast<std::size_t>(i)] =
          (bits & (0x80 >> i)) ? 0xFF : 0x00;
    }
  }
  return masks;
}();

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
  // The row of the pattern as its pixels twice over, pixel x % 8 at x % 8
  // and at 8 + x % 8, so that the eight bytes from x % 8 are the pixels of
  // x to x + 7. Every store holds the pattern's own pixels for where it
  // lands, so the last one may overlap the one before it.
  std::uint64_t eight = 0;
  std::memcpy(&eight, PatternMasks[bits].data(), 8);
  eight &= 0x0101010101010101ULL * static_cast<std::uint8_t>(fill.Color & 15);
  std::array<std::uint8_t, 16> twice;
  std::memcpy(twice.data(), &eight, 8);
  std::memcpy(twice.data() + 8, &eight, 8);
  std::uint8_t* row = frame.Row(y);
  if (x1 - x0 + 1 < 8) {
    for (int x = x0; x <= x1; ++x) row[x] = twice[static_cast<std::size_t>(x & 7)];
    return;
  }
  int x = x0;
  for (; x + 7 <= x1; x += 8) std::memcpy(row + x, twice.data() + (x0 & 7), 8);
  if (x <= x1) std::memcpy(row + x1 - 7, twice.data() + ((x1 - 7) & 7), 8);
}

namespace {

// The line of DrawLine when both ends are on the screen, so every step is:
// the walk needs no clipping and moves a pointer.
void LineOnScreen(Framebuffer& frame, PolyPoint from, PolyPoint to, std::uint8_t ink) {
  const int dx = to.X - from.X;
  const int dy = to.Y - from.Y;
  const int adx = dx < 0 ? -dx : dx;
  const int ady = dy < 0 ? -dy : dy;
  const bool steep = ady > adx;
  const int major = steep ? ady : adx;
  const int minor = steep ? adx : ady;
  const std::ptrdiff_t xStep = dx < 0 ? -1 : 1;
  const std::ptrdiff_t yStep = dy < 0 ? -ScreenWidth : ScreenWidth;
  const std::ptrdiff_t majorStep = steep ? yStep : xStep;
  const std::ptrdiff_t minorStep = steep ? xStep : yStep;
  std::uint8_t* pixel = frame.Row(from.Y) + from.X;
  // offset(i) = floor((2 i minor + major) / (2 major)), kept as the
  // numerator's remainder.
  // The step along the minor axis comes at irregular intervals, which a
  // branch would often guess wrong: it is added through a mask.
  int remainder = major;
  for (int i = 0; i <= major; ++i) {
    *pixel = ink;
    remainder += 2 * minor;
    const int carry = -static_cast<int>(remainder >= 2 * major);
    remainder -= 2 * major & carry;
    pixel += majorStep + (minorStep & carry);
  }
}

bool PointOnScreen(PolyPoint p) {
  return static_cast<unsigned>(p.X) < ScreenWidth && static_cast<unsigned>(p.Y) < ScreenHeight;
}

}  // namespace

namespace {

// The line of DrawLine with an end off the screen. Kept out of line, so
// that the lines on the screen, the most, pay nothing for its registers.
[[gnu::noinline]] void ClippedLine(Framebuffer& frame, PolyPoint from, PolyPoint to, int color) {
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

}  // namespace

void DrawLine(Framebuffer& frame, PolyPoint from, PolyPoint to, int color) {
  if (PointOnScreen(from) && PointOnScreen(to)) {
    LineOnScreen(frame, from, to, static_cast<std::uint8_t>(color & 15));
  } else {
    ClippedLine(frame, from, to, color);
  }
}

namespace {

// Where the edge from a to b (a.Y < b.Y) crosses row y, walked one row at a
// time: x = a.X + (y - a.Y) dx / dy, kept exactly as a whole part and a
// remainder in [0, dy). Int is wide enough for the quotients' numerators
// of the points it is used for.
template <typename Int>
class EdgeWalk {
 public:
  [[gnu::always_inline]] EdgeWalk(PolyPoint a, PolyPoint b, int y)
      : dy_(static_cast<Int>(b.Y - a.Y)) {
    const auto dx = static_cast<Int>(b.X - a.X);
    stepWhole_ = FloorQuotient(dx, dy_);
    stepRest_ = static_cast<Int>(dx - stepWhole_ * dy_);
    whole_ = a.X;
    // Unless the walk starts below the screen's top, it starts at a.
    if (y == a.Y) return;
    const auto numerator = static_cast<Int>(static_cast<Int>(y - a.Y) * dx);
    const Int whole = FloorQuotient(numerator, dy_);
    whole_ = static_cast<Int>(a.X + whole);
    rest_ = static_cast<Int>(numerator - whole * dy_);
  }

  Int Floor() const { return whole_; }
  Int Ceil() const { return static_cast<Int>(whole_ + (rest_ != 0)); }
  // The carry comes at irregular rows, so it is added through a mask.
  void Step() {
    whole_ += stepWhole_;
    rest_ += stepRest_;
    const auto carry = static_cast<Int>(-static_cast<Int>(rest_ >= dy_));
    rest_ = static_cast<Int>(rest_ - (dy_ & carry));
    whole_ = static_cast<Int>(whole_ - carry);
  }

 private:
  // Rounded down, for a positive divisor. The small triangles' edges
  // mostly move less than a pixel a row, whose quotient needs no division.
  static Int FloorQuotient(Int a, Int b) {
    if (a >= 0 && a < b) return 0;
    if (a < 0 && a >= -b) return -1;
    const Int q = static_cast<Int>(a / b);
    return static_cast<Int>(q * b > a ? q - 1 : q);
  }

  Int dy_;
  Int whole_ = 0;
  Int rest_ = 0;
  Int stepWhole_ = 0;
  Int stepRest_ = 0;
};

// The inside of a triangle, the same pixels as the scan of FillPolygon: a
// triangle's rows cross exactly two of its edges, the long one from top to
// bottom and one of the two others, so each edge is walked incrementally
// instead of intersected and sorted row by row.
// Paint is called with a row and its span, clipped to the screen's width
// unless the triangle lies on the screen.
template <typename Int, bool OnScreen, typename Paint>
void FillTriangle(PolyPoint v0, PolyPoint v1, PolyPoint v2, const Paint& paint) {
  if (v1.Y < v0.Y) std::swap(v0, v1);
  if (v2.Y < v1.Y) std::swap(v1, v2);
  if (v1.Y < v0.Y) std::swap(v0, v1);
  // Half-open in y: the bottom row crosses no edge.
  const int top = std::max<int>(v0.Y, 0);
  const int end = std::min<int>(v2.Y, ScreenHeight);
  if (top >= end) return;
  EdgeWalk<Int> longEdge(v0, v2, top);
  // The two edges of a row meet at a corner, so one of them is on the left
  // on every row: the long one when the middle corner lies to its right.
  // On a row where they cross each other at once, as the edges of a flat
  // triangle do, either order gives the same pixels.
  const bool longOnLeft = Wide{v1.X - v0.X} * (v2.Y - v0.Y) > Wide{v1.Y - v0.Y} * (v2.X - v0.X);
  const auto span = [&](int y, const EdgeWalk<Int>& other) {
    const Int left = longOnLeft ? longEdge.Ceil() : other.Ceil();
    const Int right = longOnLeft ? other.Floor() : longEdge.Floor();
    if constexpr (OnScreen) {
      // Both crossings lie between the corners, on the screen.
      if (left <= right) paint(y, static_cast<int>(left), static_cast<int>(right));
    } else {
      const Int x0 = std::max<Int>(left, 0);
      const Int x1 = std::min<Int>(right, ScreenWidth - 1);
      if (x0 <= x1) paint(y, static_cast<int>(x0), static_cast<int>(x1));
    }
  };
  int y = top;
  const int middle = std::min<int>(v1.Y, end);
  if (y < middle) {
    EdgeWalk<Int> upper(v0, v1, y);
    for (; y < middle; ++y) {
      span(y, upper);
      longEdge.Step();
      upper.Step();
    }
  }
  if (y < end) {
    EdgeWalk<Int> lower(v1, v2, y);
    for (; y < end; ++y) {
      span(y, lower);
      longEdge.Step();
      lower.Step();
    }
  }
}

// True when every coordinate lies within +-2^14, so that the numerators of
// a triangle's edge walks, below 2^15 * 2^15, fit in 32 bits.
bool Small(PolyPoint a, PolyPoint b, PolyPoint c) {
  constexpr int Limit = 1 << 14;
  // v + Limit lies in [0, 2 Limit) when no bit above them is set.
  const int bits =
      (a.X + Limit) | (a.Y + Limit) | (b.X + Limit) | (b.Y + Limit) | (c.X + Limit) | (c.Y + Limit);
  return (bits & ~(2 * Limit - 1)) == 0;
}

// Whether the four corners go round an axis-aligned rectangle, their edges
// across and down by turns; its opposite corners are points 0 and 2.
bool AxisAligned(std::span<const PolyPoint> p) {
  const bool acrossFirst =
      p[0].Y == p[1].Y && p[1].X == p[2].X && p[2].Y == p[3].Y && p[3].X == p[0].X;
  const bool downFirst =
      p[0].X == p[1].X && p[1].Y == p[2].Y && p[2].X == p[3].X && p[3].Y == p[0].Y;
  return acrossFirst || downFirst;
}

// The inside of the triangle in the fill style, then its outline.
[[gnu::always_inline]] inline void DrawTriangle(Framebuffer& frame, PolyPoint a, PolyPoint b,
                                                PolyPoint c, FillStyle fill, int outlineColor) {
  const auto patterned = [&frame, fill](int y, int x0, int x1) {
    FillSpan(frame, y, x0, x1, fill);
  };
  if (PointOnScreen(a) && PointOnScreen(b) && PointOnScreen(c)) {
    // The relief's triangles, mostly: a few pixels each, all on the
    // screen, solid, so nothing is clipped and no call made per row.
    const auto ink = static_cast<std::uint8_t>(outlineColor & 15);
    if (fill.Pattern == SolidFill || fill.Pattern == EmptyFill) {
      const int color = fill.Pattern == SolidFill ? fill.Color : 0;
      FillTriangle<int, true>(
          a, b, c, [&frame, color](int y, int x0, int x1) { SolidSpan(frame, y, x0, x1, color); });
    } else {
      FillTriangle<int, true>(a, b, c, patterned);
    }
    LineOnScreen(frame, a, b, ink);
    LineOnScreen(frame, b, c, ink);
    LineOnScreen(frame, c, a, ink);
    return;
  }
  // Inside and outline lie within the corners' box: one off the screen,
  // as a relief's panels below the screen are, draws nothing.
  if ((a.X < 0 && b.X < 0 && c.X < 0) || (a.Y < 0 && b.Y < 0 && c.Y < 0) ||
      (a.X >= ScreenWidth && b.X >= ScreenWidth && c.X >= ScreenWidth) ||
      (a.Y >= ScreenHeight && b.Y >= ScreenHeight && c.Y >= ScreenHeight)) {
    return;
  }
  if (Small(a, b, c)) {
    FillTriangle<int, false>(a, b, c, patterned);
  } else {
    FillTriangle<Wide, false>(a, b, c, patterned);
  }
  DrawLine(frame, a, b, outlineColor);
  DrawLine(frame, b, c, outlineColor);
  DrawLine(frame, c, a, outlineColor);
}

}  // namespace

void FillTriangles(Framebuffer& frame, std::span<const StyledTriangle> triangles) {
  for (const StyledTriangle& triangle : triangles) {
    const auto& [a, b, c] = triangle.Points;
    DrawTriangle(frame, a, b, c, FillStyleOf(triangle.FillPattern, triangle.FillColor),
                 triangle.Color & 15);
  }
}

void FillPolygon(Framebuffer& frame, std::span<const PolyPoint> points, FillStyle fill,
                 int outlineColor) {
  const std::size_t n = points.size();
  if (n < 3) return;
  if (n == 3) {
    DrawTriangle(frame, points[0], points[1], points[2], fill, outlineColor);
    return;
  }
  if (n == 4 && AxisAligned(points)) {
    // A block: the rows from its top edge to the row above its bottom edge
    // cross both sides (a row on the bottom edge crosses none, the edges
    // being half-open), each from the left side to the right.
    const Wide left = std::min(points[0].X, points[2].X);
    const Wide right = std::max(points[0].X, points[2].X);
    const int first = std::max<int>(std::min(points[0].Y, points[2].Y), 0);
    const int last = std::min<int>(std::max(points[0].Y, points[2].Y) - 1, ScreenHeight - 1);
    for (int y = first; y <= last; ++y) ClippedSpan(frame, y, left, right, fill);
    for (std::size_t i = 0; i < n; ++i) {
      DrawLine(frame, points[i], points[(i + 1) % n], outlineColor);
    }
    return;
  }
  int top = points[0].Y;
  int bottom = points[0].Y;
  for (const PolyPoint& p : points) {
    top = std::min<int>(top, p.Y);
    bottom = std::max<int>(bottom, p.Y);
  }
  top = std::max(top, 0);
  bottom = std::min(bottom, ScreenHeight - 1);

  // Crossings of one row; a row crosses each edge at most once.
  std::array<double, 32> local;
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
