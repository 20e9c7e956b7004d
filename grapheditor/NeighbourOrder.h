#pragma once

#include <limits>

#include "grapheditor/GraphStore.h"

// The bound every row starts with. Infinite, so that a row is in decreasing
// order of weight whatever the weights are.
inline constexpr double OrderStartBound = std::numeric_limits<double>::infinity();

// Fills the order matrix from the weights: row i lists the nodes 1 to
// NodeCount by decreasing weight of the arc from i, ties to the higher node
// number first. Order cells (0, 1) and (0, 2) receive NodeCount.
void OrderNeighbours(GraphStore& store);
