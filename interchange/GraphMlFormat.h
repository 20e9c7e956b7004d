#pragma once

#include <string>
#include <string_view>

#include "interchange/EdgeList.h"

// A GraphML graph: the nodes in the order given, each named by its
// "label" data, else its "name" data, else its id; the edges as arcs, an
// arc each way for an undirected edge (by the graph's edgedefault or the
// edge's own directed). An edge weighs the data whose attr.name (or key id)
// weight names, else as WeightAttribute chooses. A key's default counts
// for the elements without such data. Nested graphs and hyperedges are
// refused.
Result<EdgeList> ReadGraphMl(std::string_view text, std::string_view label,
                             std::string_view weight);

// The graph as GraphML that ReadGraphMl and the common GraphML readers give
// back: node ids are the names, or n1, n2, ... with a "label" when two
// nodes share a name; every edge has its "weight" data.
Result<std::string> WriteGraphMl(const EdgeList& graph, std::string_view title);
