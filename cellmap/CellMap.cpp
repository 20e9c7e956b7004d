/*
 * Runs the layout walk to note which node's block begins in which grid cell. The sink empties the
 * map at the origin step, then passes each block to RecordCell. When lists are wanted it files the
 * block under the same cell, so a list's last entry is the node the map holds.
 */
#include "cellmap/CellMap.h"

#include <cmath>

#include "layout/LayoutSquare.h"
#include "layout/LayoutWalk.h"

int CellIndex(double c, int cellGridSize) {
  const double k = cellGridSize - 1;
  // Corner 0 gives cell 1 and corner LayoutSquareSide gives the last cell, as K + 1 is the grid
  // size.
  const double index = std::round(c * k / LayoutSquareSide + 1.0);
  // Written so that a NaN corner also counts as outside.
  if (!(index >= 1.0 && index <= cellGridSize)) return 0;
  // The range is tested while the index is still a double, because converting one that does not
  // fit an int is undefined.
  return static_cast<int>(index);
}

void RecordCell(CellMap& cellMap, int level, int node, const Rect& block) {
  if (level == 1) return;
  const int i = CellIndex(block.x, cellMap.GridSize);
  const int j = CellIndex(block.y, cellMap.GridSize);
  if (i == 0 || j == 0) return;
  cellMap(i, j) = static_cast<std::int16_t>(node);
}

namespace {

class CellMapSink : public WalkSink {
 public:
  CellMapSink(Graphics& screen, CellMap& cellMap, CellBlocks* blocks)
      : screen_(screen), cellMap_(cellMap), blocks_(blocks) {}

  void OriginStep(int /*origin*/) override {
    screen_.ClearViewPort();
    for (int i = 1; i <= cellMap_.GridSize; ++i) {
      for (int j = 1; j <= cellMap_.GridSize; ++j) {
        cellMap_(i, j) = 0;
        if (blocks_)
          blocks_->Nodes[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)].clear();
      }
    }
  }

  void BlockStep(int level, int node, const Rect& block) override {
    RecordCell(cellMap_, level, node, block);
    // These tests must match those in RecordCell, or the lists and the map would disagree.
    if (!blocks_ || level == 1) return;
    // The cell that RecordCell noted the block in, if any.
    const int i = CellIndex(block.x, cellMap_.GridSize);
    const int j = CellIndex(block.y, cellMap_.GridSize);
    if (i != 0 && j != 0) {
      blocks_->Nodes[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)].push_back(node);
    }
  }

 private:
  Graphics& screen_;
  CellMap& cellMap_;
  CellBlocks* blocks_;
};

}  // namespace

void CellMapWalk(const GraphStore& store, Graphics& screen, int origin, const RowTotals& rowTotals,
                 CellMap& cellMap, CellBlocks* blocks) {
  CellMapSink sink(screen, cellMap, blocks);
  LayoutWalk(store, origin, rowTotals, CellMapRules, sink);
}
