#include "cellmap/ReliefDrawing.h"

#include <array>
#include <cassert>
#include <cmath>

#include "grapheditor/Rounding.h"

PanelBase PanelBaseOf(int panel) {
  const double x0 = 200 * ((panel - 1) % 3) + 20;
  const double y0 = 160 * std::trunc((panel - 1) / 3.0) + 150;
  return {x0, y0};
}

int PanelColor(int panel, int maxColor) {
  int color = panel % maxColor;
  if (panel == 9) color = maxColor;
  if (color == 0) color = maxColor;
  return color;
}

PolyPoint ReliefVertex(const ReliefGrid& z, PanelBase base, double scale, int a, int w) {
  const double x = base.X0 + 3 * scale * a + 1.5 * scale * w;
  const double y = base.Y0 - 2.6 * scale * w - z(a, 33 - w);
  return {RoundToPixel(x), RoundToPixel(y)};
}

void DrawRelief(const ReliefGrid& z, int panel, double baseScale, int nodeCount, Graphics& screen) {
  assert(nodeCount >= 1);
  const double scale = baseScale / std::sqrt(static_cast<double>(nodeCount));
  const PanelBase base = PanelBaseOf(panel);
  const int maxColor = screen.GetMaxColor();
  const int backColor = PanelColor(panel, maxColor);

  // Every cell of the field is a vertex: 32 points per axis. Each vertex is
  // shared by up to six triangles, so the mesh is projected once.
  constexpr int meshPoints = ReliefGridSize;
  std::array<std::array<PolyPoint, meshPoints + 1>, meshPoints + 1> mesh{};
  for (int a = 1; a <= meshPoints; ++a) {
    for (int w = 1; w <= meshPoints; ++w) mesh[a][w] = ReliefVertex(z, base, scale, a, w);
  }
  for (int v = meshPoints - 1; v >= 1; --v) {
    for (int a = 1; a <= meshPoints - 1; ++a) {
      const PolyPoint backLeft = mesh[a][v + 1];
      const PolyPoint backRight = mesh[a + 1][v + 1];
      const PolyPoint frontLeft = mesh[a][v];
      const PolyPoint frontRight = mesh[a + 1][v];

      screen.SetColor(backColor);
      screen.SetFillStyle(SolidFill, 0);
      const std::array<PolyPoint, 3> back{backLeft, backRight, frontRight};
      screen.FillPoly(back);

      screen.SetColor(maxColor);
      screen.SetFillStyle(SolidFill, 0);
      const std::array<PolyPoint, 3> front{backLeft, frontRight, frontLeft};
      screen.FillPoly(front);
    }
  }
}
