#pragma once

#include <algorithm>
#include <initializer_list>
#include <numeric>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "grapheditor/GraphStore.h"

struct Arc {
  int From;
  int To;
  double Weight;
};

// Ranks each row by decreasing weight, ties to the higher node number, as
// the editor does before a view runs.
inline void FillOrder(GraphStore& store) {
  const int n = store.NodeCount;
  for (int row = 1; row <= n; ++row) {
    std::vector<int> nodes(static_cast<std::size_t>(n));
    std::iota(nodes.begin(), nodes.end(), 1);
    std::stable_sort(nodes.begin(), nodes.end(), [&](int a, int b) {
      const double wa = store.Weights(row, a);
      const double wb = store.Weights(row, b);
      return wa != wb ? wa > wb : a > b;
    });
    for (int position = 1; position <= n; ++position) {
      (*store.Order)(row, position) = nodes[static_cast<std::size_t>(position - 1)];
    }
  }
}

// A graph whose node i is named names[i - 1], with the given arcs and its
// order matrix filled.
inline GraphStore MakeGraph(int maxNodes, const std::vector<std::string>& names,
                            std::initializer_list<Arc> arcs) {
  GraphStore store(maxNodes, true);
  store.NodeCount = static_cast<int>(names.size());
  for (std::size_t i = 0; i < names.size(); ++i) store.Names[i + 1].Assign(names[i]);
  for (const Arc& arc : arcs) store.Weights(arc.From, arc.To) = arc.Weight;
  FillOrder(store);
  return store;
}

// The graph of the walk's worked example: arcs 1->2 of weight 2, 1->3, 2->3
// and 3->1 of weight 1.
inline GraphStore WorkedExample(int maxNodes = 20) {
  return MakeGraph(maxNodes, {"Alpha", "Bravo", "Cy"},
                   {{1, 2, 2}, {1, 3, 1}, {2, 3, 1}, {3, 1, 1}});
}
