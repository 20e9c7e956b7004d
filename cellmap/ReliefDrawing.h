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
// front, for the scale s = s0 / sqrt(NodeCount); heights are multiplied by
// heightScale (1 in the specified panels).
PolyPoint ReliefVertex(const ReliefGrid& z, PanelBase base, double scale, int a, int w,
                       double heightScale = 1.0);

// Where and how large a relief is drawn.
struct ReliefPlacement {
  PanelBase Base;
  double Scale;
  double HeightScale = 1.0;
};

// The mesh of z placed so, its back triangles outlined in backColor.
void DrawReliefMesh(const ReliefGrid& z, const ReliefPlacement& placement, int backColor,
                    Graphics& screen);

// A panel of a screen cut into equal cells, left to right and top down:
// its cell, less a line for the name at its foot.
struct PanelCell {
  int Left;
  int Top;
  int Width;
  int Height;
};
// The cell of panel k (1-based) among count panels, in as few columns as
// make a square grid (5 x 5 for 21 panels), across the given width from
// the screen's left edge.
PanelCell FittedPanel(int k, int count, int width = ScreenWidth);
// The placement that fits z into the cell: the mesh as wide as the cell
// allows, its depth at most half the cell's height, and the heights scaled
// so that the highest point reaches the top.
ReliefPlacement FitReliefToPanel(const ReliefGrid& z, const PanelCell& cell);
// Where a panel's name goes under it.
inline constexpr int PanelNameRows = 10;

// Draws z as a hidden-line relief in panel k: strips from the back row to
// the front, each cell as two black-filled triangles, so nearer triangles
// cover the lines of farther ones.
void DrawRelief(const ReliefGrid& z, int panel, double baseScale, int nodeCount, Graphics& screen);
