/*
 * Copies a graph between the edge list, whose nodes count from 0, and the weight matrix of a graph
 * file, whose nodes count from 1.
 */
#include "interchange/GraphConversion.h"

#include <cassert>

Graph ToGraph(const EdgeList& graph, int maxNodes) {
  assert(static_cast<int>(graph.Names.size()) <= maxNodes);
  Graph file(maxNodes);
  file.NodeCount = static_cast<int>(graph.Names.size());
  for (std::size_t i = 0; i < graph.Names.size(); ++i) file.Names[i + 1].Assign(graph.Names[i]);
  // Assigning would keep only the last of repeated arcs, hence the need for merged ones; the arc 0
  // to 1 goes to cell (1, 2).
  for (const Arc& arc : graph.Arcs) file.Weights(arc.From + 1, arc.To + 1) = arc.Weight;
  return file;
}

EdgeList FromGraph(const Graph& graph) {
  EdgeList edges;
  for (int i = 1; i <= graph.NodeCount; ++i) {
    edges.Names.emplace_back(graph.Names[static_cast<std::size_t>(i)].Text());
  }
  for (int from = 1; from <= graph.NodeCount; ++from) {
    for (int to = 1; to <= graph.NodeCount; ++to) {
      const double weight = graph.Weights(from, to);
      if (weight != 0) edges.Arcs.push_back({from - 1, to - 1, weight, {}});
    }
  }
  return edges;
}
