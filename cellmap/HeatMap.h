#pragma once

#include "cellmap/CellMap.h"
#include "cellmap/Grid.h"
#include "grapheditor/graph/GraphStore.h"
#include "platform/graphics/Graphics.h"
#include "platform/system/PictureOptions.h"

inline constexpr int HeatGridSize = 30;

using HeatGrid = Grid<HeatGridSize>;

// Node k's influence before scaling: every cell of the map that holds k adds
// 1 / (squared cell distance + 1) to every cell of the grid.
HeatGrid NodeInfluence(const CellMap& cellMap, int k);

// Adds node k's influence, scaled to sum to 1, into heatField; a node that
// holds no cell adds nothing.
void AddNodeInfluence(const CellMap& cellMap, int k, HeatGrid& heatField);

// The colour of a value: round(value / max x maxColor), halves away from
// zero; 0 when max is 0.
int HeatColor(double value, double max, int maxColor);

// What each square of the map stands for, as its note, by (i - 1) x 30 +
// (j - 1): the node whose block the map keeps in its cell, and the text.
using HeatNotes = std::array<DrawnNode, HeatGridSize * HeatGridSize>;

// Draws the field as solid 15 x 15 squares at (15 i, 15 j), column by
// column, in colours rising with the value; with notes, each square is
// drawn as its note says.
void DrawHeatMap(const HeatGrid& heatField, Graphics& screen, const HeatNotes* notes = nullptr);

// The colour bar beside the map (x 470 to 500): a band for each colour
// number, 0 at the bottom, the value where each band begins beside it, "0"
// at the foot and "max = VALUE" at the top, and above and below it what a
// value is; "no blocks" when max is 0.
void DrawHeatKey(Graphics& screen, double max);

// The cell map of the layout from the origin (30 x 30), with every block
// noted in each cell when blocks is given, and every node's influence
// summed: the field the heat map shows. The only drawing is the viewport's
// clear.
HeatGrid LayOutHeatField(const GraphStore& store, Graphics& screen, int origin, CellMap& cellMap,
                         CellBlocks* blocks = nullptr);

// The field drawn as the heat map, with the colour bar when the picture asks
// for its key or legend.
void DrawHeatField(const HeatGrid& heatField, Graphics& screen, const PictureOptions& picture,
                   const HeatNotes* notes = nullptr);

// Both: the heat map of the layout from the origin; gives the field it
// drew, and the cell map through cellMapOut when one is given.
HeatGrid DrawHeatView(const GraphStore& store, Graphics& screen, int origin,
                      const PictureOptions& picture = {}, CellMap* cellMapOut = nullptr);
