#pragma once

#include "cellmap/Grid.h"
#include "platform/graphics/Graphics.h"

inline constexpr int ReliefGridSize = 32;

// A height field in pixels.
using ReliefGrid = Grid<ReliefGridSize>;

// The base point of panel k (k >= 1): panels run in rows of three.
struct PanelBase {
  double X0;
  double Y0;
};
PanelBase PanelBaseOf(int panel);

// The outline colour of a panel's back triangles: k mod maxColor, with panel
// 9 (the summed field) and a result of 0 both taking maxColor.
int PanelColor(int panel, int maxColor);

// The screen point of mesh vertex (a, w), w = 33 - b the depth from the
// front, for the scale s = s0 / sqrt(NodeCount).
PolyPoint ReliefVertex(const ReliefGrid& z, PanelBase base, double scale, int a, int w);

// Draws z as a hidden-line relief in panel k: strips from the back row to
// the front, each cell as two black-filled triangles, so nearer triangles
// cover the lines of farther ones.
void DrawRelief(const ReliefGrid& z, int panel, double baseScale, int nodeCount, Graphics& screen);
