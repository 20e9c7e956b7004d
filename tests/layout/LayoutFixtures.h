#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "grapheditor/graph/GraphStore.h"
#include "grapheditor/graph/NeighbourOrder.h"

struct Arc {
  int From;
  int To;
  double Weight;
};

// A graph whose node i is named names[i - 1], with the given arcs and its
// neighbours ranked, as the editor leaves it before a view runs.
inline GraphStore MakeGraph(int maxNodes, const std::vector<std::string>& names,
                            std::initializer_list<Arc> arcs) {
  GraphStore store(maxNodes, true);
  store.NodeCount = static_cast<int>(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) store.Names[i + 1].Assign(names[i]);
  for (const Arc& arc : arcs) store.Weights(arc.From, arc.To) = arc.Weight;
  OrderNeighbours(store);
  return store;
}

// The graph of the walk's worked example: arcs 1->2 of weight 2, 1->3, 2->3
// and 3->1 of weight 1.
inline GraphStore WorkedExample(int maxNodes = 20) {
  return MakeGraph(maxNodes, {"Alpha", "Bravo", "Cy"},
                   {{1, 2, 2}, {1, 3, 1}, {2, 3, 1}, {3, 1, 1}});
}
