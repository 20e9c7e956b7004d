/*
 * Builds the note in one pass along the path, then looks up the weight of its last arc in the
 * graph.
 */
#include "layout/NodeNote.h"

#include <charconv>

namespace {

// The shortest text that reads back as the same real.
std::string Weight(double value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  // to_chars writes no terminating zero, so the end pointer bounds the text.
  return std::string(text, written.ptr);
}

}  // namespace

std::string PathNote(const Graph& graph, int origin, std::span<const int> path) {
  const auto name = [&graph](int node) {
    return std::string(graph.Names[static_cast<std::size_t>(node)].Text());
  };
  std::string note = name(origin);
  if (path.empty()) return note + " (origin)";
  for (const int node : path) {
    note += " \u2192 ";
    note += name(node);
  }
  // For the path {4, 7} the last arc is 4 to 7; a one-node path has its arc from the origin.
  const int parent = path.size() > 1 ? path[path.size() - 2] : origin;
  note += ", arc weight ";
  note += Weight(graph.Weights(parent, path.back()));
  return note;
}
