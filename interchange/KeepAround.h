#pragma once

#include "interchange/EdgeList.h"

// The part of a graph kept around one node, and what was left out.
struct KeptPart {
  EdgeList Graph;
  std::size_t ArcsLeftOut = 0;
  double WeightLeftOut = 0;
};

// Keeps the node around, then again and again the node with the heaviest
// arc from a kept node (of equal arcs, the one that appeared first), until
// keep nodes are kept or no arc leads out of them. The kept nodes keep
// their order, with around first. The graph's arcs must be merged.
KeptPart KeepAround(const EdgeList& graph, int keep, int around);
