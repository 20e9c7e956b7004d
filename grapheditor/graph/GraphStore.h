#pragma once

#include <optional>
#include <utility>

#include "grapheditor/graph/Graph.h"

// Cell (i, k): the node that comes k-th when the nodes 1..NodeCount are
// ranked by the weight of the arc from node i to them.
using OrderMatrix = NodeMatrix<int>;

// The graph a program works on, with the neighbour order that the start
// menu derives from it before a view runs. The editor changes the graph;
// the views only read the store.
struct GraphStore : Graph {
  GraphStore(int maxNodes, bool keepsOrder) : Graph(maxNodes) {
    if (keepsOrder) Order.emplace(maxNodes);
  }

  // Puts graph in place of the store's graph, keeping the store's neighbour
  // order, which the caller derives anew once the graph is complete.
  void Hold(Graph graph) { Graph::operator=(std::move(graph)); }

  // Absent in the probe programs, which draw without it.
  std::optional<OrderMatrix> Order;
};
