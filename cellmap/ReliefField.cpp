#include "cellmap/ReliefField.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "layout/RowTotals.h"

namespace {

constexpr int WindowRadius = 16;
// The weight of a squared offset in the moments and the bump: 0.05 over the
// mirrored grid's cell count.
const double SpreadConstant = 0.05 / static_cast<double>(MirrorGridSize * MirrorGridSize);

// The centre tile of the mirrored grid, which becomes the relief, and the
// marks whose windows reach into it.
constexpr int CentreFirst = ReliefGridSize + 1;
constexpr int CentreLast = 2 * ReliefGridSize;
constexpr int ReachFirst = CentreFirst - WindowRadius;
constexpr int ReachLast = CentreLast + WindowRadius;

// The marked cells of the mirrored grid, row by row. Every mirror row shows
// one row of the cell map, so the marked columns are kept once per cell-map
// row, in increasing order.
struct MirrorMarks {
  std::array<std::array<std::uint8_t, MirrorGridSize>, ReliefGridSize + 1> Columns{};
  std::array<std::size_t, ReliefGridSize + 1> Count{};

  std::span<const std::uint8_t> Row(int t1) const {
    const auto i = static_cast<std::size_t>(MirrorIndex(t1));
    return {Columns[i].data(), Count[i]};
  }
};

MirrorMarks MirrorNodeCells(const CellMap& cellMap, int k) {
  MirrorMarks marks;
  for (int i = 1; i <= ReliefGridSize; ++i) {
    const auto row = static_cast<std::size_t>(i);
    for (int t2 = 1; t2 <= MirrorGridSize; ++t2) {
      if (cellMap(i, MirrorIndex(t2)) == k) {
        marks.Columns[row][marks.Count[row]++] = static_cast<std::uint8_t>(t2);
      }
    }
  }
  return marks;
}

struct Moments {
  double Sa = 0.0;
  double Sb = 0.0;
  double Sc = 0.0;
};

// The second moments of the marked cells in the window around (i, j), u
// outer and v inner. Unmarked cells would add nothing, so only the marked
// ones are visited. Called for marks that reach the centre tile only, whose
// windows lie inside the mirrored grid.
Moments WindowMoments(const MirrorMarks& marks, int i, int j) {
  Moments moments;
  for (int u = i - WindowRadius; u <= i + WindowRadius; ++u) {
    const std::span<const std::uint8_t> row = marks.Row(u);
    auto v = std::lower_bound(row.begin(), row.end(), j - WindowRadius);
    for (; v != row.end() && *v <= j + WindowRadius; ++v) {
      const int du = u - i;
      const int dv = *v - j;
      const int d2 = du * du + dv * dv;
      const double n = SpreadConstant * d2 + 1.0;
      moments.Sa = moments.Sa + (du * du) / n;
      moments.Sb = moments.Sb + (dv * dv) / n;
      moments.Sc = moments.Sc + (du * dv) / n;
    }
  }
  return moments;
}

// The part of the bump of mark (i, j) that falls on the centre tile, added
// into the relief; the rest of the mirrored grid is never read.
void SpreadBump(ReliefGrid& relief, const Moments& moments, int i, int j) {
  const int uLow = std::max(CentreFirst, i - WindowRadius);
  const int uHigh = std::min(CentreLast, i + WindowRadius);
  const int vLow = std::max(CentreFirst, j - WindowRadius);
  const int vHigh = std::min(CentreLast, j + WindowRadius);
  for (int u = uLow; u <= uHigh; ++u) {
    for (int v = vLow; v <= vHigh; ++v) {
      const int du = u - i;
      const int dv = v - j;
      const double q =
          (du * du * moments.Sa - 2 * moments.Sc * std::abs(du * dv)) + dv * dv * moments.Sb;
      double& cell = relief(u - ReliefGridSize, v - ReliefGridSize);
      cell = cell + 1.0 / (SpreadConstant * q + 1.0);
    }
  }
}

}  // namespace

int MirrorIndex(int t) {
  if (t <= ReliefGridSize) return ReliefGridSize + 1 - t;
  if (t <= 2 * ReliefGridSize) return t - ReliefGridSize;
  return 3 * ReliefGridSize + 1 - t;
}

ReliefGrid SpreadNodeRelief(const CellMap& cellMap, int k) {
  assert(cellMap.GridSize == ReliefGridSize);
  const MirrorMarks marks = MirrorNodeCells(cellMap, k);
  // The marks in mirror order, i outer and j inner, so every cell of the
  // relief adds its bumps in that order.
  ReliefGrid relief;
  for (int i = ReachFirst; i <= ReachLast; ++i) {
    for (const int j : marks.Row(i)) {
      if (j < ReachFirst || j > ReachLast) continue;
      SpreadBump(relief, WindowMoments(marks, i, j), i, j);
    }
  }
  return relief;
}

void ScaleToReliefTotal(ReliefGrid& field) {
  const double sum = GridSum(field);
  if (sum == 0.0) return;
  for (double& value : field.Cells) value = value / sum * ReliefTotal;
}

void AddNodeRelief(const CellMap& cellMap, int k, int nodeCount, Graphics& screen,
                   ReliefGrid& reliefField, const ReliefObserver& observer) {
  ReliefGrid nodeRelief = SpreadNodeRelief(cellMap, k);
  ScaleToReliefTotal(nodeRelief);
  if (observer) observer(k, nodeRelief);
  DrawRelief(nodeRelief, k, 3.0, nodeCount, screen);
  for (std::size_t cell = 0; cell < nodeRelief.Cells.size(); ++cell) {
    reliefField.Cells[cell] =
        reliefField.Cells[cell] + nodeRelief.Cells[cell] * nodeRelief.Cells[cell];
  }
}

ReliefGrid DrawReliefView(const GraphStore& store, Graphics& screen, int origin,
                          CellMap* cellMapOut, const ReliefObserver& observer) {
  const RowTotals rowTotals = ComputeRowTotals(store);
  CellMap cellMap(ReliefGridSize);
  CellMapWalk(store, screen, origin, rowTotals, cellMap);
  ReliefGrid reliefField;
  for (int k = 1; k <= store.NodeCount; ++k) {
    AddNodeRelief(cellMap, k, store.NodeCount, screen, reliefField, observer);
  }
  ScaleToReliefTotal(reliefField);
  if (observer) observer(0, reliefField);
  if (cellMapOut) *cellMapOut = cellMap;
  DrawRelief(reliefField, 9, 5.0, store.NodeCount, screen);
  return reliefField;
}

void ReliefView(const GraphStore& store, Graphics& screen, int origin) {
  DrawReliefView(store, screen, origin);
}
