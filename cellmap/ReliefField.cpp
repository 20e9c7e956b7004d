#include "cellmap/ReliefField.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdlib>
#include <new>

#include "grapheditor/Rounding.h"
#include "layout/RowTotals.h"
#include "platform/RunTimeError.h"

namespace {

constexpr int WindowRadius = 16;
// The weight of a squared offset in the moments and the bump: 0.05 over the
// mirrored grid's cell count.
const double SpreadConstant = 0.05 / static_cast<double>(MirrorGridSize * MirrorGridSize);

struct Moments {
  double Sa = 0.0;
  double Sb = 0.0;
  double Sc = 0.0;
};

// The second moments of the marked cells in the window around (i, j), u
// outer and v inner. Unmarked cells add nothing, so only marked ones are
// visited.
Moments WindowMoments(const MirrorGrid& mirror, int i, int j, int uLow, int uHigh, int vLow,
                      int vHigh) {
  Moments moments;
  for (int u = uLow; u <= uHigh; ++u) {
    for (int v = vLow; v <= vHigh; ++v) {
      if (mirror(u, v) != 1.0) continue;
      const int du = u - i;
      const int dv = v - j;
      const int d2 = du * du + dv * dv;
      const double n = SpreadConstant * d2 + 1.0;
      moments.Sa = moments.Sa + (du * du) / n;
      moments.Sb = moments.Sb + (dv * dv) / n;
      moments.Sc = moments.Sc + (du * dv) / n;
    }
  }
  return moments;
}

void SpreadBump(MirrorGrid& spread, const Moments& moments, int i, int j, int uLow, int uHigh,
                int vLow, int vHigh) {
  for (int u = uLow; u <= uHigh; ++u) {
    for (int v = vLow; v <= vHigh; ++v) {
      const int du = u - i;
      const int dv = v - j;
      const double q =
          (du * du * moments.Sa - 2 * moments.Sc * std::abs(du * dv)) + dv * dv * moments.Sb;
      spread(u, v) = spread(u, v) + 1.0 / (SpreadConstant * q + 1.0);
    }
  }
}

}  // namespace

std::unique_ptr<MirrorGrid> TakeGridFromHeap() { return std::make_unique<MirrorGrid>(); }

MirrorGrids TakeMirrorGrids(TakeGrid takeGrid) {
  try {
    MirrorGrids grids;
    grids.Mirror = takeGrid();
    grids.Spread = takeGrid();
    return grids;
  } catch (const std::bad_alloc&) {
    RaiseRunTimeError(OutOfMemory, "AddNodeRelief");
  }
}

int MirrorIndex(int t) {
  if (t <= ReliefGridSize) return ReliefGridSize + 1 - t;
  if (t <= 2 * ReliefGridSize) return t - ReliefGridSize;
  return 3 * ReliefGridSize + 1 - t;
}

ReliefGrid SpreadNodeRelief(const CellMap& cellMap, int k) {
  assert(cellMap.GridSize == ReliefGridSize);
  MirrorGrids grids = TakeMirrorGrids();
  MirrorGrid& mirror = *grids.Mirror;
  MirrorGrid& spread = *grids.Spread;

  ReliefGrid marks;
  for (int i = 1; i <= ReliefGridSize; ++i) {
    for (int j = 1; j <= ReliefGridSize; ++j) {
      if (cellMap(i, j) == k) marks(i, j) = 1.0;
    }
  }
  for (int t1 = 1; t1 <= MirrorGridSize; ++t1) {
    for (int t2 = 1; t2 <= MirrorGridSize; ++t2) {
      mirror(t1, t2) = marks(MirrorIndex(t1), MirrorIndex(t2));
    }
  }

  for (int i = 1; i <= MirrorGridSize; ++i) {
    for (int j = 1; j <= MirrorGridSize; ++j) {
      if (mirror(i, j) != 1.0) continue;
      const int uLow = std::max(1, i - WindowRadius);
      const int uHigh = std::min(MirrorGridSize, i + WindowRadius);
      const int vLow = std::max(1, j - WindowRadius);
      const int vHigh = std::min(MirrorGridSize, j + WindowRadius);
      const Moments moments = WindowMoments(mirror, i, j, uLow, uHigh, vLow, vHigh);
      SpreadBump(spread, moments, i, j, uLow, uHigh, vLow, vHigh);
    }
  }

  ReliefGrid relief;
  for (int i = 1; i <= ReliefGridSize; ++i) {
    for (int j = 1; j <= ReliefGridSize; ++j) {
      relief(i, j) = spread(i + ReliefGridSize, j + ReliefGridSize);
    }
  }
  return relief;
}

double ReliefSum(const ReliefGrid& field) {
  double sum = 0.0;
  for (const double value : field.Cells) sum += value;
  return sum;
}

void ScaleToReliefTotal(ReliefGrid& field) {
  const double sum = ReliefSum(field);
  if (sum == 0.0) return;
  for (double& value : field.Cells) value = value / sum * ReliefTotal;
}

void AddNodeRelief(const CellMap& cellMap, int k, int nodeCount, Graphics& screen,
                   ReliefGrid& reliefField) {
  ReliefGrid nodeRelief = SpreadNodeRelief(cellMap, k);
  ScaleToReliefTotal(nodeRelief);
  DrawRelief(nodeRelief, k, 3.0, nodeCount, screen);
  for (std::size_t cell = 0; cell < nodeRelief.Cells.size(); ++cell) {
    reliefField.Cells[cell] =
        reliefField.Cells[cell] + nodeRelief.Cells[cell] * nodeRelief.Cells[cell];
  }
}

ReliefGrid DrawReliefView(const GraphStore& store, Graphics& screen, int origin) {
  const RowTotals rowTotals = ComputeRowTotals(store);
  CellMap cellMap(ReliefGridSize);
  CellMapWalk(store, screen, origin, rowTotals, cellMap);
  ReliefGrid reliefField;
  for (int k = 1; k <= store.NodeCount; ++k) {
    AddNodeRelief(cellMap, k, store.NodeCount, screen, reliefField);
  }
  ScaleToReliefTotal(reliefField);
  DrawRelief(reliefField, 9, 5.0, store.NodeCount, screen);
  return reliefField;
}

void ReliefView(const GraphStore& store, Graphics& screen, int origin) {
  DrawReliefView(store, screen, origin);
}
