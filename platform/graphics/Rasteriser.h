#pragma once

#include <span>

#include "platform/graphics/Framebuffer.h"
#include "platform/graphics/Graphics.h"

// How the inside of a shape is painted: a pattern 0..11 in a colour 0..15.
struct FillStyle {
  int Pattern = SolidFill;
  int Color = 15;
};

// The fill that SetFillStyle(pattern, color) sets: a pattern number outside
// the 12 styles (user patterns are not offered) fills solid, and colours
// are taken modulo 16.
inline FillStyle FillStyleOf(int pattern, int color) {
  return {(pattern >= EmptyFill && pattern <= CloseDotFill) ? pattern : SolidFill, color & 15};
}

// Ellipse radii past the 16-bit range are drawn as this one. From a centre
// on the screen the rows 0 to 479 then still reach past both edges wherever
// the true radius makes them do so (a half-width of at least 1494 pixels),
// and the row arithmetic stays within 64 bits.
inline constexpr long long LargestRadius = 32767;

// The radius an ellipse is drawn with for a radius argument.
inline long long DrawnRadius(int radius) {
  const long long size = radius < 0 ? -static_cast<long long>(radius) : radius;
  return size < LargestRadius ? size : LargestRadius;
}

// Pixels x0..x1 of row y in the fill style; the caller clips to the screen.
void FillSpan(Framebuffer& frame, int y, int x0, int x1, FillStyle fill);

// A one-pixel line between the points, both ends included, clipped.
void DrawLine(Framebuffer& frame, PolyPoint from, PolyPoint to, int color);

// The polygon's inside (even-odd rule, sampled at whole pixels) in the fill
// style, then its closed outline in the outline colour. An axis-aligned
// rectangle covers exactly its corner-to-corner pixels. Fewer than 3 points
// draw nothing.
void FillPolygon(Framebuffer& frame, std::span<const PolyPoint> points, FillStyle fill,
                 int outlineColor);

// Each triangle as FillPolygon draws it in its own fill style and outline
// colour.
void FillTriangles(Framebuffer& frame, std::span<const StyledTriangle> triangles);

// The ellipse of centre (x, y) and radii |xRadius|, |yRadius|: its inside
// in the fill style, its boundary pixels in the outline colour. Symmetric
// about the centre, which it always covers.
void FillEllipseShape(Framebuffer& frame, int x, int y, int xRadius, int yRadius, FillStyle fill,
                      int outlineColor);

// True when FillPolygon paints the pixel (px, py) of the screen, inside or
// outline: the same row crossings and the same line steps, for one pixel.
bool PolygonCovers(std::span<const PolyPoint> points, int px, int py);

// True when FillEllipseShape(x, y, xRadius, yRadius) paints the pixel
// (px, py), inside or outline, the screen's clipping aside.
bool EllipseCovers(int x, int y, int xRadius, int yRadius, int px, int py);
