#include "interchange/KeepAround.h"

#include <limits>
#include <vector>

KeptPart KeepAround(const EdgeList& graph, int keep, int around) {
  const std::size_t count = graph.Names.size();
  // The arcs leaving each node, node by node in one array: those of node n
  // stand from first[n] to first[n + 1].
  std::vector<std::size_t> first(count + 1, 0);
  for (const Arc& arc : graph.Arcs) ++first[static_cast<std::size_t>(arc.From) + 1];
  for (std::size_t node = 0; node < count; ++node) first[node + 1] += first[node];
  std::vector<const Arc*> leaving(graph.Arcs.size());
  {
    std::vector<std::size_t> next(first.begin(), first.end() - 1);
    for (const Arc& arc : graph.Arcs) leaving[next[static_cast<std::size_t>(arc.From)]++] = &arc;
  }

  std::vector<bool> kept(count, false);
  // The heaviest arc from a kept node to each node not kept, if any.
  std::vector<double> best(count, -std::numeric_limits<double>::infinity());
  std::vector<bool> reached(count, false);
  auto take = [&](int node) {
    kept[static_cast<std::size_t>(node)] = true;
    const auto from = static_cast<std::size_t>(node);
    for (std::size_t i = first[from]; i < first[from + 1]; ++i) {
      const Arc* arc = leaving[i];
      const auto to = static_cast<std::size_t>(arc->To);
      if (!kept[to] && (!reached[to] || arc->Weight > best[to])) best[to] = arc->Weight;
      reached[to] = true;
    }
  };
  take(around);
  for (int taken = 1; taken < keep; ++taken) {
    int next = -1;
    for (std::size_t node = 0; node < count; ++node) {
      // Strictly heavier only, so that of equal arcs the first node wins.
      if (!kept[node] && reached[node] &&
          (next < 0 || best[node] > best[static_cast<std::size_t>(next)])) {
        next = static_cast<int>(node);
      }
    }
    if (next < 0) break;
    take(next);
  }

  KeptPart part;
  std::vector<int> numbers(count, -1);
  const auto add = [&](std::size_t node) {
    numbers[node] = static_cast<int>(part.Graph.Names.size());
    part.Graph.Names.push_back(graph.Names[node]);
  };
  add(static_cast<std::size_t>(around));
  for (std::size_t node = 0; node < count; ++node) {
    if (kept[node] && static_cast<int>(node) != around) add(node);
  }
  for (const Arc& arc : graph.Arcs) {
    const int from = numbers[static_cast<std::size_t>(arc.From)];
    const int to = numbers[static_cast<std::size_t>(arc.To)];
    if (from >= 0 && to >= 0) {
      part.Graph.Arcs.push_back({from, to, arc.Weight, arc.Place});
    } else {
      ++part.ArcsLeftOut;
      part.WeightLeftOut += arc.Weight;
    }
  }
  return part;
}
