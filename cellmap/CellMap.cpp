/*
 * Turns the layout walk into a map of which node's block begins in which grid cell. CellMapWalk
 * runs LayoutWalk with a sink that clears the map at the origin step and then records each block
 * as it arrives. If the caller passes a WalkPaths, the sink also keeps the path of nodes leading
 * to each recorded block.
 */
#include "cellmap/CellMap.h"

#include <cmath>

#include "layout/LayoutSquare.h"
#include "layout/LayoutWalk.h"

int CellIndex(double c, int cellGridSize) {
  const double k = cellGridSize - 1;
  // The two outer cells are reached from half a step only: at grid size 32, the middle of the side
  // gives 0.5 x 31 + 1 = 16.5, which rounds to 17.
  const double index = std::round(c * k / LayoutSquareSide + 1.0);
  // Written so that a NaN corner also counts as outside.
  if (!(index >= 1.0 && index <= cellGridSize)) return 0;
  // The range test has to come first, because converting a NaN or a double outside int's range is
  // undefined.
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
  CellMapSink(Graphics& screen, CellMap& cellMap, WalkPaths* paths)
      : screen_(screen), cellMap_(cellMap), paths_(paths) {}

  // Clears the map alone; a WalkPaths filled by an earlier walk keeps its old entries.
  void OriginStep(int /*origin*/) override {
    screen_.ClearViewPort();
    for (int i = 1; i <= cellMap_.GridSize; ++i) {
      for (int j = 1; j <= cellMap_.GridSize; ++j) cellMap_(i, j) = 0;
    }
  }

  // path_ holds the current node of each level. Resizing it to this block's level drops deeper
  // nodes: after 4, 7, 2, a level 2 block of node 9 leaves 4, 9.
  void BlockStep(int level, int node, const Rect& block) override {
    RecordCell(cellMap_, level, node, block);
    if (!paths_) return;
    // Every block is handed over before those below it.
    path_.resize(static_cast<std::size_t>(level));
    path_.back() = node;
    // Nodes is indexed by node number, so it grows to node + 1 entries before use.
    if (paths_->Nodes.size() <= static_cast<std::size_t>(node)) {
      paths_->Nodes.resize(static_cast<std::size_t>(node) + 1);
    }
    std::vector<int>& shallowest = paths_->Nodes[static_cast<std::size_t>(node)];
    // The strict comparison keeps the first path among those of equal length.
    if (shallowest.empty() || path_.size() < shallowest.size()) shallowest = path_;
    const int i = CellIndex(block.x, cellMap_.GridSize);
    const int j = CellIndex(block.y, cellMap_.GridSize);
    // Must use the same conditions as RecordCell, so that a cell's path ends in the node the map
    // holds there.
    if (level > 1 && i != 0 && j != 0) {
      paths_->Cells[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)] = path_;
    }
  }

 private:
  Graphics& screen_;
  CellMap& cellMap_;
  WalkPaths* paths_;
  std::vector<int> path_;
};

}  // namespace

void CellMapWalk(const GraphStore& store, Graphics& screen, int origin, const RowTotals& rowTotals,
                 CellMap& cellMap, WalkPaths* paths) {
  CellMapSink sink(screen, cellMap, paths);
  LayoutWalk(store, origin, rowTotals, CellMapRules, sink);
}
