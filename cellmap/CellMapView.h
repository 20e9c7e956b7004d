#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cellmap/CellMap.h"
#include "cellmap/HeatMap.h"
#include "cellmap/ReliefField.h"
#include "grapheditor/view/View.h"
#include "platform/graphics/PolygonRecorder.h"

// The heat map's cell drawn last over a pixel: squares (i, j) cover the
// pixels 15 i to 15 i + 15 across and 15 j to 15 j + 15 down, drawn column
// by column, so a shared edge belongs to the later one. nullopt off the map.
struct HeatCell {
  int I = 0;
  int J = 0;
};
std::optional<HeatCell> HeatCellAt(int x, int y);

// What one heat picture drew.
struct HeatPicture {
  int Origin = 0;
  CellMap Cells{HeatGridSize};
  CellBlocks Blocks;
  HeatGrid Field;
  double Hottest = 0;
};

// The picture of treemap_heat: the cell map of the layout from the origin
// (30 x 30), every node's influence summed, drawn as a heat map.
HeatPicture DrawHeatPicture(const GraphStore& store, Graphics& screen, int origin,
                            const PictureOptions& options = {});

// What the bar says of a cell: "cell 12, 7: 0.0183 nodes per cell = 45.2 %
// of the hottest (each node spreads 1 from its blocks)   Vienne's block
// begins here", or where several begin there, up to five of them, the one
// the map keeps first; off the map, or for an origin without arcs, what it
// says over nothing. The squares' notes are these texts.
std::string HeatText(const GraphStore& store, const HeatPicture& picture,
                     std::optional<HeatCell> cell);
Hover HeatHover(const GraphStore& store, const HeatPicture& picture, int x, int y);

// The cells where a block begins, the ones whose node RETURN can make the
// origin, as the arrow keys select them: in reading order, left to right
// and row by row down the map, all of them siblings, since a cell lies in
// no other.
std::vector<Piece> HeatPieces(const GraphStore& store, const HeatPicture& picture);

// The panels of one relief picture: node k's in panel k, the sum in panel
// 9 over node 9's, and every triangle drawn, tagged with its panel.
struct ReliefPanel {
  int Node = 0;  // 0: the summed field
  int Cells = 0;
  double Peak = 0;
  // The bounds of its triangles on the screen; Left > Right when none.
  int Left = ScreenWidth;
  int Top = ScreenHeight;
  int Right = -1;
  int Bottom = -1;
};
struct ReliefPicture {
  int Origin = 0;
  CellMap Cells{ReliefGridSize};
  // Panel of tag t is Panels[t - 1].
  std::vector<ReliefPanel> Panels;
  std::vector<TaggedPolygon> Triangles;
  // The summed field's panel: 9, or the last one with --fit.
  int SumPanel = 9;
};

// The picture of treemap_relief: the cell map of the layout from the origin
// (32 x 32), each node's relief in its own panel, then the scaled sum of
// their squares in panel 9; every triangle kept with its panel. A memo
// keeps the nodes' reliefs from one picture to the next.
ReliefPicture DrawReliefPicture(const GraphStore& store, Graphics& screen, int origin,
                                const PictureOptions& options = {}, ReliefMemo* memo = nullptr);

// The panel drawn last over the pixel; nullptr over none.
const ReliefPanel* ReliefPanelAt(const ReliefPicture& picture, int x, int y);

// What the bar says of a panel: "panel 3: Vienne (node 3), 12 cells, peak
// 153.25", and of the summed one "panel 9: sum of the squared reliefs, 957
// cells, peak 138.5"; off the panels, or for an origin without arcs, what
// it says over nothing. The panels' notes are these texts.
std::string ReliefText(const GraphStore& store, const ReliefPicture& picture,
                       const ReliefPanel* panel);
Hover ReliefHover(const GraphStore& store, const ReliefPicture& picture, int x, int y);

// The panels on the screen as the arrow keys select them: siblings in the
// order of their numbers, the summed one after the node whose panel it
// shares.
std::vector<Piece> ReliefPieces(const GraphStore& store, const ReliefPicture& picture);

// The views of treemap_heat and treemap_relief.
std::unique_ptr<View> HeatView(const GraphStore& store, const PictureOptions& options);
std::unique_ptr<View> ReliefView(const GraphStore& store, const PictureOptions& options);
