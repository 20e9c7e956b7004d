/*
 * Fills and looks up node names and copies a graph into a table of another size.
 */
#include "grapheditor/graph/Graph.h"

#include <algorithm>

#include "platform/system/Utf8.h"

void NodeName::Assign(std::string_view text) {
  // Bytes beyond the new Length keep their old values; Text() does not show them.
  Length = static_cast<std::uint8_t>(CutAtCharacter(text, Chars.size()));
  std::copy_n(text.data(), Length, Chars.data());
}

int IndexOfName(const Graph& graph, std::string_view text) {
  int found = 0;
  for (int i = 1; i <= graph.NodeCount; ++i) {
    // The search runs on after a match, so the last of several equal names wins.
    if (graph.Names[static_cast<std::size_t>(i)].Text() == text) found = i;
  }
  return found;
}

std::vector<std::string> NodeNames(const Graph& graph) {
  std::vector<std::string> names;
  for (int i = 1; i <= graph.NodeCount; ++i) {
    names.emplace_back(graph.Names[static_cast<std::size_t>(i)].Text());
  }
  return names;
}

Graph WithRoom(const Graph& graph, int maxNodes) {
  Graph resized(maxNodes);
  resized.NodeCount = graph.NodeCount;
  const int shared = std::min(graph.MaxNodes, maxNodes);
  for (int i = 1; i <= shared; ++i) {
    resized.Names[static_cast<std::size_t>(i)] = graph.Names[static_cast<std::size_t>(i)];
    // Copied cell by cell because the row width differs: cell (2, 1) is at offset 20 for 20 nodes,
    // 80 for 80.
    for (int j = 1; j <= shared; ++j) resized.Weights(i, j) = graph.Weights(i, j);
  }
  return resized;
}
