#include "cellmap/ReliefDrawing.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>

#include "grapheditor/graph/Rounding.h"

// Panel 5 is second in the second row: x0 = 200 * 1 + 20 = 220, y0 = 160 * 1 + 150 = 310.
PanelBase PanelBaseOf(int panel) {
  const double x0 = 200 * ((panel - 1) % 3) + 20;
  const double y0 = 160 * std::trunc((panel - 1) / 3.0) + 150;
  return {x0, y0};
}

// Colour 0 is also the fill of the triangles, so outlines in it would vanish. With maxColor 15,
// panel 15 takes 15 and panel 16 takes 1.
int PanelColor(int panel, int maxColor) {
  int color = panel % maxColor;
  if (panel == 9) color = maxColor;
  if (color == 0) color = maxColor;
  return color;
}

// Each step in depth shifts the point right and up, which slants the mesh. Height is subtracted
// because y grows downwards, and w = 1, the front, reads the field's second index 32.
PolyPoint ReliefVertex(const ReliefGrid& z, PanelBase base, double scale, int a, int w,
                       double heightScale) {
  const double x = base.X0 + 3 * scale * a + 1.5 * scale * w;
  // A scale of 1 gives the height itself.
  const double y = base.Y0 - 2.6 * scale * w - heightScale * z(a, 33 - w);
  return {RoundToPixel(x), RoundToPixel(y)};
}

void DrawRelief(const ReliefGrid& z, int panel, double baseScale, int nodeCount, Graphics& screen) {
  assert(nodeCount >= 1);
  const double scale = baseScale / std::sqrt(static_cast<double>(nodeCount));
  DrawReliefMesh(z, {PanelBaseOf(panel), scale}, PanelColor(panel, screen.GetMaxColor()), screen);
}

PanelCell FittedPanel(int k, int count, int across) {
  const int columns = std::max(1, static_cast<int>(std::ceil(std::sqrt(count))));
  const int rows = (count + columns - 1) / columns;
  const int width = across / columns;
  const int height = ScreenHeight / rows;
  return {width * ((k - 1) % columns), height * ((k - 1) / columns), width, height - PanelNameRows};
}

ReliefPlacement FitReliefToPanel(const ReliefGrid& z, const PanelCell& cell) {
  // The mesh spans 139.5 scales across and 80.6 in depth before heights;
  // rounding may move a vertex by half a pixel, so a pixel is kept free.
  constexpr double Across = 144.0 - 4.5;
  constexpr double Depth = 83.2 - 2.6;
  // The tighter limit wins: a 200 x 150 cell allows 196 / 139.5 = 1.41 across but 74 / 80.6 = 0.92
  // in depth.
  const double scale = std::min((cell.Width - 4) / Across, (cell.Height - 2) / 2.0 / Depth);
  // Vertex (1, 1) lies 4.5 scales right of the base and 2.6 above it; undoing both puts it at the
  // cell's lower left.
  const PanelBase base{cell.Left + 2 - 4.5 * scale, cell.Top + cell.Height - 1 + 2.6 * scale};
  // Each vertex's room above its depth line, over its height.
  double heightScale = 0.0;
  bool raised = false;
  for (int a = 1; a <= ReliefGridSize; ++a) {
    for (int w = 1; w <= ReliefGridSize; ++w) {
      const double height = z(a, 33 - w);
      if (!(height > 0.0)) continue;
      const double room = base.Y0 - 2.6 * scale * w - (cell.Top + 1);
      const double fits = std::max(0.0, room) / height;
      // The smallest ratio holds for every vertex, and it need not come from the tallest one: room
      // 100 over height 50 allows 2, but room 60 over height 40 only 1.5. The first ratio is taken
      // as it is, since the starting 0 would win each comparison.
      heightScale = raised ? std::min(heightScale, fits) : fits;
      raised = true;
    }
  }
  return {base, scale, raised ? heightScale : 1.0};
}

namespace {

// True when every vertex of the mesh lies below the screen, so that none of
// its triangles and outlines reaches it. A vertex is the higher the greater
// its height, so each depth row needs only its highest vertex projected.
bool MeshBelowScreen(const ReliefGrid& z, const ReliefPlacement& placement) {
  if (!(std::isfinite(placement.HeightScale) && placement.HeightScale >= 0.0)) return false;
  for (int w = 1; w <= ReliefGridSize; ++w) {
    int highest = 1;
    for (int a = 1; a <= ReliefGridSize; ++a) {
      const double height = z(a, 33 - w);
      if (std::isnan(height)) return false;
      if (height > z(highest, 33 - w)) highest = a;
    }
    const PolyPoint top =
        ReliefVertex(z, placement.Base, placement.Scale, highest, w, placement.HeightScale);
    if (top.Y < ScreenHeight) return false;
  }
  return true;
}

}  // namespace

void DrawReliefMesh(const ReliefGrid& z, const ReliefPlacement& placement, int backColor,
                    Graphics& screen) {
  const PanelBase base = placement.Base;
  const double scale = placement.Scale;
  const int maxColor = screen.GetMaxColor();
  // The panels from the fourth row on are below the screen unless their
  // reliefs rise into it; a screen of pixels alone is spared their calls,
  // and left in the colours they would have left set.
  if (!screen.KeepsCallsOffScreen() && MeshBelowScreen(z, placement)) {
    screen.SetColor(maxColor);
    screen.SetFillStyle(SolidFill, 0);
    return;
  }

  // Every cell of the field is a vertex: 32 points per axis. Each vertex is
  // shared by up to six triangles, so the mesh is projected once.
  constexpr int meshPoints = ReliefGridSize;
  std::array<std::array<PolyPoint, meshPoints + 1>, meshPoints + 1> mesh{};
  for (int a = 1; a <= meshPoints; ++a) {
    for (int w = 1; w <= meshPoints; ++w) {
      mesh[a][w] = ReliefVertex(z, base, scale, a, w, placement.HeightScale);
    }
  }
  // A strip at a time, back to front; in a strip each cell's back triangle
  // and then its front one, left to right.
  std::array<StyledTriangle, 2 * (meshPoints - 1)> strip;
  for (int v = meshPoints - 1; v >= 1; --v) {
    for (int a = 1; a <= meshPoints - 1; ++a) {
      const PolyPoint backLeft = mesh[a][v + 1];
      const PolyPoint backRight = mesh[a + 1][v + 1];
      const PolyPoint frontLeft = mesh[a][v];
      const PolyPoint frontRight = mesh[a + 1][v];
      const auto at = static_cast<std::size_t>(2 * (a - 1));
      strip[at] = {{backLeft, backRight, frontRight}, backColor, SolidFill, 0};
      strip[at + 1] = {{backLeft, frontRight, frontLeft}, maxColor, SolidFill, 0};
    }
    screen.FillTriangles(strip);
  }
}
