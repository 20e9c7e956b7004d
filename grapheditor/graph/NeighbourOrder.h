#pragma once

#include <limits>

#include "grapheditor/graph/GraphStore.h"

// The bound every row starts with. Infinite, so that a row is in decreasing
// order of weight whatever the weights are.
inline constexpr double OrderStartBound = std::numeric_limits<double>::infinity();

// Fills the store's order matrix from its weights: row i lists the nodes 1
// to NodeCount by decreasing weight of the arc from i, ties to the higher
// node number first.
void OrderNeighbours(GraphStore& store);
