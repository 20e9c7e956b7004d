#include "layout/RowTotals.h"

RowTotals ComputeRowTotals(const GraphStore& store) {
  RowTotals totals{};
  for (int row = 1; row <= store.NodeCount; ++row) {
    double sum = 0.0;
    for (int column = 1; column <= store.NodeCount; ++column) sum += store.Weights(row, column);
    totals[static_cast<std::size_t>(row)] = sum;
  }
  return totals;
}
