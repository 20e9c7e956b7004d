#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "grapheditor/graph/Graph.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/VisibleAreas.h"
#include "platform/system/PictureOptions.h"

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
// In two columns a swatch is narrower, so that a name keeps its cells.
inline constexpr int NarrowSwatchWidth = 8;

// How many rows the place holds in one column.
int LegendRowCount(const LegendPlace& place);

// One row of a legend of that many nodes: where its swatch and text go, and
// how many cells the text has. A legend whose nodes need more rows than one
// column holds has two columns side by side, the first filled first; when
// they do not hold every node either, the last row of the second reads
// "+N more".
struct LegendRow {
  int X = 0;
  int Y = 0;
  int SwatchRight = 0;  // the swatch's last column of pixels
  int TextX = 0;
  int Columns = 0;  // cells of text
  int Right = 0;    // the row's last column of pixels
};
struct LegendLayout {
  std::vector<LegendRow> Rows;  // one for each node listed
  std::optional<LegendRow> More;
};
LegendLayout LayOutLegend(const LegendPlace& place, int nodeCount);

// The text of a node's row: its number, ": " and its name, cut to fit
// columns cells, to a beginning that no other name of the legend shares
// (uniqueCells characters, see UniquePrefixCells) when it fits, and
// "(black)" after the name of a style that cannot be seen on the black
// background when there is room for it.
std::string LegendRowText(const Graph& graph, int node, bool black, int columns,
                          int uniqueCells = 1);

// The note of a node's row, for a screen that keeps notes.
using LegendNote = std::function<std::string(int node)>;

// Blanks the place and writes one row for each node, in the order given:
// a swatch in the node's fill style and colour (outlined in the highest
// colour where the style does not show on black), then the row's text,
// both drawn with the row's note when one is given.
void DrawLegend(Graphics& screen, const Graph& graph, const std::vector<NodeArea>& nodes,
                const LegendPlace& place, NodeStyles styles = NodeStyles::Cycled,
                const LegendNote& rowNote = {});

// The node whose row of the legend lies under the point, among the nodes of
// DrawLegend in their order.
std::optional<int> LegendNodeAt(const LegendPlace& place, const std::vector<NodeArea>& nodes, int x,
                                int y);
