#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <vector>

#include "grapheditor/graph/GraphStore.h"
#include "layout/Rect.h"
#include "layout/RowTotals.h"
#include "platform/graphics/Graphics.h"

// The largest CellGridSize of any program (treemap_relief); the grid's table
// has this size whatever the build's grid, so no input can index past it.
inline constexpr int CellGridLimit = 32;

// Which node's block begins in which cell of a square grid laid over the
// layout square. The first index runs with x, the second with y, both from
// 1 to GridSize; 0 means that no recorded block begins there.
struct CellMap {
  explicit CellMap(int cellGridSize) : GridSize(cellGridSize) {
    assert(cellGridSize >= 2 && cellGridSize <= CellGridLimit);
  }

  std::int16_t& operator()(int i, int j) {
    assert(Inside(i) && Inside(j));
    return Cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
  }
  std::int16_t operator()(int i, int j) const {
    assert(Inside(i) && Inside(j));
    return Cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
  }
  bool Inside(int index) const { return index >= 1 && index <= GridSize; }

  int GridSize;
  // Row and column 0 are unused, so cells keep the indices 1..GridSize.
  std::array<std::array<std::int16_t, CellGridLimit + 1>, CellGridLimit + 1> Cells{};
};

// Every block noted in each cell, by its node, in the walk's order: the
// map keeps the last of them.
struct CellBlocks {
  std::array<std::array<std::vector<int>, CellGridLimit + 1>, CellGridLimit + 1> Nodes;
};

// The cell of a layout coordinate along either axis:
// round(c x K / LayoutSquareSide + 1) with K = GridSize - 1, halves away from
// zero. A coordinate whose cell lies outside 1..GridSize (negative weights
// push corners off the square) gives 0.
int CellIndex(double c, int cellGridSize);

// Notes the block of node in the cell of its top-left corner; the last block
// noted in a cell wins. Blocks at level 1 (the origin's own neighbours) are
// never noted, nor is a corner whose cell lies outside the grid.
void RecordCell(CellMap& cellMap, int level, int node, const Rect& block);

// The layout walk over the whole layout square, drawing nothing: its only
// graphics call is the viewport clear at the start. Every block larger than
// 5 in both directions below level 1 is noted in the cleared map, and its
// children share the whole block. Needs 1 <= origin <= NodeCount.
// With blocks, it also keeps every block noted in each cell.
void CellMapWalk(const GraphStore& store, Graphics& screen, int origin, const RowTotals& rowTotals,
                 CellMap& cellMap, CellBlocks* blocks = nullptr);
