#pragma once

#include <vector>

#include "grapheditor/graph/Graph.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/VisibleAreas.h"

// Where a legend goes: rows from top to bottom, from x to the screen's right
// edge.
struct LegendPlace {
  int X = 0;
  int Top = 0;
  int Bottom = 0;
};

inline constexpr int LegendRowHeight = 12;
inline constexpr int SwatchWidth = 16;
inline constexpr int SwatchHeight = 10;

// How many rows the place holds.
int LegendRowCount(const LegendPlace& place);

// The text of a node's row: its number and its name, cut with '~' to fit
// columns cells, and "(black)" after the name of a style that cannot be seen
// on the black background.
std::string LegendRowText(const Graph& graph, int node, bool black, int columns);

// Blanks the place and writes one row for each node, in the order given:
// a swatch in the node's fill style and colour (outlined in the highest
// colour where the style does not show on black), then the row's text.
// When the nodes need more rows than there are, the last one reads
// "+N more" for the N nodes left out.
void DrawLegend(Graphics& screen, const Graph& graph, const std::vector<NodeArea>& nodes,
                const LegendPlace& place);
