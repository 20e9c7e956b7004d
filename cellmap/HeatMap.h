#pragma once

#include "cellmap/CellMap.h"
#include "cellmap/Grid.h"
#include "grapheditor/GraphStore.h"
#include "platform/graphics/Graphics.h"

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

// Draws the field as solid 15 x 15 squares at (15 i, 15 j), column by
// column, in colours rising with the value.
void DrawHeatMap(const HeatGrid& heatField, Graphics& screen);

// The cell map of the layout from the origin (30 x 30), every node's
// influence summed and drawn; gives the field it drew, and the cell map
// through cellMapOut when one is given.
HeatGrid DrawHeatView(const GraphStore& store, Graphics& screen, int origin,
                      CellMap* cellMapOut = nullptr);

// The view of treemap_heat: the cell map of the layout from the origin
// (30 x 30), every node's influence summed, drawn as a heat map.
void HeatView(const GraphStore& store, Graphics& screen, int origin);
