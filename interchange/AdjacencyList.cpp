/*
 * Reads the text line by line, cuts off the comment, and turns the first name of a line into the
 * source of arcs to the names after it; repeated arcs stay separate entries.
 */
#include "interchange/AdjacencyList.h"

#include <algorithm>

Result<EdgeList> ReadAdjacencyList(std::string_view text, std::string_view, bool undirected) {
  // A UTF-8 byte order mark would otherwise stick to the first name.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  EdgeList graph;
  NameIndex index;
  int line = 0;
  while (!text.empty()) {
    ++line;
    const std::size_t end = text.find('\n');
    std::string_view row = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    row = row.substr(0, row.find('#'));
    int from = -1;
    for (std::size_t at = 0; at < row.size();) {
      const std::size_t start = row.find_first_not_of(" \t\r", at);
      if (start == std::string_view::npos) break;
      const std::size_t stop = std::min(row.find_first_of(" \t\r", start), row.size());
      const int node = NodeNamed(graph, index, row.substr(start, stop - start));
      at = stop;
      if (from < 0) {
        from = node;
        continue;
      }
      graph.Arcs.push_back({from, node, 1, {line, 0}});
      // A loop is its own reverse, so it is added once.
      if (undirected && from != node) graph.Arcs.push_back({node, from, 1, {line, 0}});
    }
  }
  return graph;
}
