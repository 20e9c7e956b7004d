#pragma once

#include <array>

#include "grapheditor/graph/Graph.h"

// Entry j is the sum of the weight row of node j over columns 1..NodeCount
// (its arc to itself included); entries 0 and above NodeCount are 0.
using RowTotals = std::array<double, MaxNodesLimit + 1>;

RowTotals ComputeRowTotals(const Graph& graph);
