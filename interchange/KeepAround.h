#pragma once

#include <functional>
#include <vector>

#include "interchange/EdgeList.h"

// The part of a graph kept around one node, and what was left out.
struct KeptPart {
  EdgeList Graph;
  std::size_t ArcsLeftOut = 0;
  double WeightLeftOut = 0;
};

// The merged arcs that leave a node, each handed to the second function as
// its target and weight, in any order.
using LeavingArcs =
    std::function<void(int node, const std::function<void(int to, double weight)>& arc)>;

// The nodes that KeepAround keeps, in the order it takes them: around,
// then again and again the node with the heaviest arc from a kept node (of
// equal arcs, the one of the lowest number, which appeared first), until
// keep nodes are kept or no arc leads out of them. Only the arcs of the
// nodes taken are asked for, each node's once.
std::vector<int> NodesKept(int keep, int around, const LeavingArcs& leaving);

// Keeps the nodes that NodesKept takes. The kept nodes keep their order,
// with around first, and so do their arcs. The graph's arcs must be merged.
KeptPart KeepAround(const EdgeList& graph, int keep, int around);
