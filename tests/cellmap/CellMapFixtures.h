#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cellmap/CellMap.h"
#include "grapheditor/graph/GraphStore.h"
#include "grapheditor/graph/NeighbourOrder.h"
#include "support/RecordingScreen.h"

struct Arc {
  int From;
  int To;
  double Weight;
};

// A graph of nodeCount nodes with the given arcs, its order matrix filled.
inline GraphStore MakeGraph(int nodeCount, const std::vector<Arc>& arcs) {
  GraphStore store(20, true);
  store.NodeCount = nodeCount;
  for (int node = 1; node <= nodeCount; ++node) {
    // Appended, not concatenated: an optimised g++ sees a false overlap in
    // the concatenation.
    std::string name = "n";
    name += std::to_string(node);
    store.Names[static_cast<std::size_t>(node)].Assign(name);
  }
  for (const Arc& arc : arcs) store.Weights(arc.From, arc.To) = arc.Weight;
  OrderNeighbours(store);
  return store;
}

// Nodes 1, 2 and 3 with arcs 1->2 of weight 2 and 1->3, 2->3, 3->1 of
// weight 1, seen from node 1.
inline GraphStore WorkedExample() {
  return MakeGraph(3, {{1, 2, 2}, {1, 3, 1}, {2, 3, 1}, {3, 1, 1}});
}

struct MarkedCell {
  int I;
  int J;
  int Node;
  bool operator==(const MarkedCell&) const = default;
};

inline void PrintTo(const MarkedCell& cell, std::ostream* out) {
  *out << "(" << cell.I << ", " << cell.J << ") = " << cell.Node;
}

inline CellMap MakeCellMap(int gridSize, const std::vector<MarkedCell>& cells) {
  CellMap cellMap(gridSize);
  for (const MarkedCell& cell : cells)
    cellMap(cell.I, cell.J) = static_cast<std::int16_t>(cell.Node);
  return cellMap;
}

// The cells of the worked example's map, in the order listed for treemap_heat.
inline const std::vector<MarkedCell> WorkedHeatCells = {
    {1, 1, 1},   {1, 14, 2},  {1, 20, 2},  {10, 20, 3}, {14, 14, 3}, {14, 20, 3},
    {14, 27, 1}, {20, 1, 2},  {20, 10, 3}, {20, 14, 3}, {20, 20, 3}, {20, 27, 1},
    {27, 14, 1}, {27, 20, 1}, {27, 27, 2}, {27, 29, 3}};
inline const std::vector<MarkedCell> WorkedReliefCells = {
    {1, 1, 1},   {1, 15, 2},  {1, 22, 2},  {10, 22, 3}, {15, 15, 3}, {15, 22, 3},
    {15, 29, 1}, {22, 1, 2},  {22, 10, 3}, {22, 15, 3}, {22, 22, 3}, {22, 29, 1},
    {29, 15, 1}, {29, 22, 1}, {29, 29, 2}, {29, 31, 3}};
