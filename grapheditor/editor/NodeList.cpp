/*
 * Writes a graph's nodes to the console as a numbered list, with the paging kept apart from the
 * entry text so that a caller can supply its own page heading and line.
 */
#include "grapheditor/editor/NodeList.h"

#include <algorithm>
#include <string>

void ListInPages(const Graph& graph, Console& console,
                 const std::function<void(int page)>& startPage,
                 const std::function<void(int entry)>& writeEntry) {
  if (graph.NodeCount < PageLength) {
    for (int i = 1; i <= graph.NodeCount; ++i) writeEntry(i);
    return;
  }
  for (int first = 1, page = 1; first <= graph.NodeCount; first += PageLength, ++page) {
    startPage(page);
    // With 45 nodes the pages cover 1-20, 21-40 and 41-45.
    const int last = std::min(first + PageLength - 1, graph.NodeCount);
    for (int i = first; i <= last; ++i) writeEntry(i);
    console.PauseForKey();
  }
}

void ListNodes(const Graph& graph, Console& console) {
  ListInPages(
      graph, console, [](int) {},
      [&](int i) {
        WriteLine(console, std::to_string(i) + "-   " + std::string(graph.Names[i].Text()));
      });
}
