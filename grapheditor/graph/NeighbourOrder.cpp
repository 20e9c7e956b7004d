/*
 * Ranks each node's neighbours by repeated selection: every step scans the whole row for the
 * heaviest arc not yet placed.
 */
#include "grapheditor/graph/NeighbourOrder.h"

#include <algorithm>
#include <cassert>
#include <vector>

void OrderNeighbours(GraphStore& store) {
  assert(store.Order);
  OrderMatrix& order = *store.Order;
  const WeightMatrix& weights = store.Weights;
  const int count = store.NodeCount;
  std::vector<bool> placed(static_cast<std::size_t>(count) + 1);
  for (int i = 1; i <= count; ++i) {
    double bound = OrderStartBound;
    std::fill(placed.begin(), placed.end(), false);
    for (int j = 1; j <= count; ++j) {
      // Only j - 1 of the count nodes are placed by now, so the search for a starting candidate
      // ends.
      int chosen = 1;
      while (placed[chosen]) ++chosen;
      // Inclusive comparisons: among equal weights the last one scanned wins.
      for (int k = 1; k <= count; ++k) {
        // Weights 3, 5, 5 give the order 3, 2, 1.
        if (!placed[k] && weights(i, k) >= weights(i, chosen) && weights(i, k) <= bound) {
          chosen = k;
        }
      }
      order(i, j) = chosen;
      bound = weights(i, chosen);
      placed[chosen] = true;
    }
  }
}
