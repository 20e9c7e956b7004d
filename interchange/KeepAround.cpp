#include "interchange/KeepAround.h"

#include <queue>
#include <unordered_map>
#include <unordered_set>
#include <vector>

std::vector<int> NodesKept(int keep, int around, const LeavingArcs& leaving) {
  std::vector<int> taken;
  std::unordered_set<int> kept;
  // The heaviest arc from a kept node to each node reached and not kept.
  std::unordered_map<int, double> best;
  struct Reached {
    double Weight;
    int Node;
  };
  // The heaviest first, and of equal weights the lowest number; an entry
  // whose node has since been kept or reached by a heavier arc is passed
  // over when it comes up.
  const auto after = [](const Reached& a, const Reached& b) {
    return a.Weight < b.Weight || (a.Weight == b.Weight && a.Node > b.Node);
  };
  std::priority_queue<Reached, std::vector<Reached>, decltype(after)> reached(after);
  const auto take = [&](int node) {
    taken.push_back(node);
    kept.insert(node);
    best.erase(node);
    leaving(node, [&](int to, double weight) {
      if (kept.contains(to)) return;
      const auto [place, added] = best.try_emplace(to, weight);
      if (!added) {
        if (!(weight > place->second)) return;
        place->second = weight;
      }
      reached.push({weight, to});
    });
  };
  take(around);
  while (static_cast<int>(taken.size()) < keep) {
    while (!reached.empty()) {
      const auto found = best.find(reached.top().Node);
      if (found != best.end() && found->second == reached.top().Weight) break;
      reached.pop();
    }
    if (reached.empty()) break;
    const int next = reached.top().Node;
    reached.pop();
    take(next);
  }
  return taken;
}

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
  const std::vector<int> taken =
      NodesKept(keep, around, [&](int node, const std::function<void(int, double)>& arc) {
        const auto from = static_cast<std::size_t>(node);
        for (std::size_t i = first[from]; i < first[from + 1]; ++i) {
          arc(leaving[i]->To, leaving[i]->Weight);
        }
      });

  std::vector<bool> kept(count, false);
  for (const int node : taken) kept[static_cast<std::size_t>(node)] = true;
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
