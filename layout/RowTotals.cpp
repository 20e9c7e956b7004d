/*
 * Adds each row in column order into a zeroed table, so rows outside the graph need no pass.
 */
#include "layout/RowTotals.h"

RowTotals ComputeRowTotals(const Graph& graph) {
  RowTotals totals{};
  for (int row = 1; row <= graph.NodeCount; ++row) {
    double sum = 0.0;
    for (int column = 1; column <= graph.NodeCount; ++column) sum += graph.Weights(row, column);
    totals[static_cast<std::size_t>(row)] = sum;
  }
  return totals;
}
