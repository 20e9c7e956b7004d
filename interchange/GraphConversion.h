#pragma once

#include "interchange/EdgeList.h"
#include "interchange/GraphFiles.h"

// The graph of a graph file with room for maxNodes nodes; the names are cut
// to 255 bytes. The graph must have at most maxNodes nodes and merged arcs.
Graph ToGraph(const EdgeList& graph, int maxNodes);

// The nodes of a graph file and its arcs of non-zero weight, row by row.
EdgeList FromGraph(const Graph& graph);
