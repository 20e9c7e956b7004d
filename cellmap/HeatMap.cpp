#include "cellmap/HeatMap.h"

#include <cassert>
#include <cmath>
#include <cstdlib>

#include "grapheditor/Rounding.h"
#include "layout/BlockDrawing.h"
#include "layout/LayoutSquare.h"
#include "layout/RowTotals.h"

namespace {

// 1 / (dp^2 + dq^2 + 1) for every cell offset of the grid. The term depends
// on the offsets only through their squares, so one quarter table gives the
// very quotient that the per-cell division would.
struct InfluenceTable {
  InfluenceTable() {
    for (int dp = 0; dp < HeatGridSize; ++dp) {
      for (int dq = 0; dq < HeatGridSize; ++dq) {
        const int term = dp * dp + dq * dq + 1;
        Values[static_cast<std::size_t>(dp)][static_cast<std::size_t>(dq)] =
            1.0 / static_cast<double>(term);
      }
    }
  }
  double operator()(int dp, int dq) const {
    return Values[static_cast<std::size_t>(std::abs(dp))][static_cast<std::size_t>(std::abs(dq))];
  }
  std::array<std::array<double, HeatGridSize>, HeatGridSize> Values{};
};

const InfluenceTable& Influence() {
  static const InfluenceTable table;
  return table;
}

}  // namespace

HeatGrid NodeInfluence(const CellMap& cellMap, int k) {
  assert(cellMap.GridSize == HeatGridSize);
  const InfluenceTable& influence = Influence();
  HeatGrid field;
  for (int i = 1; i <= HeatGridSize; ++i) {
    for (int j = 1; j <= HeatGridSize; ++j) {
      if (cellMap(i, j) != k) continue;
      for (int p = 1; p <= HeatGridSize; ++p) {
        for (int q = 1; q <= HeatGridSize; ++q) field(p, q) += influence(p - i, q - j);
      }
    }
  }
  return field;
}

void AddNodeInfluence(const CellMap& cellMap, int k, HeatGrid& heatField) {
  HeatGrid field = NodeInfluence(cellMap, k);
  const double sum = GridSum(field);
  if (sum != 0.0) {
    for (double& value : field.Cells) value /= sum;
  }
  for (std::size_t cell = 0; cell < field.Cells.size(); ++cell) {
    heatField.Cells[cell] += field.Cells[cell];
  }
}

int HeatColor(double value, double max, int maxColor) {
  if (max == 0.0) return 0;
  return RoundToPixel(value / max * static_cast<double>(maxColor));
}

void DrawHeatMap(const HeatGrid& heatField, Graphics& screen) {
  double max = 0.0;
  for (const double value : heatField.Cells) {
    if (value > max) max = value;
  }
  const int maxColor = screen.GetMaxColor();
  for (int i = 1; i <= HeatGridSize; ++i) {
    for (int j = 1; j <= HeatGridSize; ++j) {
      const int color = HeatColor(heatField(i, j), max, maxColor);
      screen.SetColor(color);
      screen.SetFillStyle(SolidFill, color);
      const double x = std::round(LayoutSquareSide * i / 30.0);
      const double y = std::round(LayoutSquareSide * j / 30.0);
      FillBlock(screen, {x, y, 15.0, 15.0});
    }
  }
}

HeatGrid DrawHeatView(const GraphStore& store, Graphics& screen, int origin, CellMap* cellMapOut) {
  const RowTotals rowTotals = ComputeRowTotals(store);
  CellMap cellMap(HeatGridSize);
  CellMapWalk(store, screen, origin, rowTotals, cellMap);
  HeatGrid heatField;
  for (int k = 1; k <= store.NodeCount; ++k) AddNodeInfluence(cellMap, k, heatField);
  DrawHeatMap(heatField, screen);
  if (cellMapOut) *cellMapOut = cellMap;
  return heatField;
}

void HeatView(const GraphStore& store, Graphics& screen, int origin) {
  DrawHeatView(store, screen, origin);
}
