#pragma once

#include <string>
#include <string_view>

#include "interchange/EdgeList.h"

// Each writer gives a text that its reader turns back into the same nodes,
// in the same order, and the same arcs; or a failure when the format cannot
// carry the graph (two nodes of one name where names are the nodes, a name
// the format cannot spell). Weights are written with WeightText.

// source,target,weight lines; when the arcs alone would number the nodes
// otherwise, or leave some out, a line per node comes first.
Result<std::string> WriteEdgeCsv(const EdgeList& graph);

// The first row and the first column name the nodes; no arc is an empty cell.
Result<std::string> WriteMatrixCsv(const EdgeList& graph);

// A digraph named title: the nodes in order, then the arcs with a weight
// attribute. Nodes are named by their ids, or by labels when two share a
// name.
Result<std::string> WriteDot(const EdgeList& graph, std::string_view title);

// Node-link JSON with "nodes" and "links"; ids are the names, or numbers
// with a "name" when two nodes share a name.
Result<std::string> WriteJson(const EdgeList& graph);
