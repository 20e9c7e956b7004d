#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "grapheditor/GraphFile.h"
#include "grapheditor/GraphStore.h"

// The graph as a value, apart from any program's store: what a graph file
// holds and what the converter reads and writes.
using WeightMatrix = RealMatrix;

struct Graph {
  explicit Graph(int maxNodes)
      : MaxNodes(maxNodes), Names(static_cast<std::size_t>(maxNodes) + 1), Weights(maxNodes) {}

  int MaxNodes;
  int NodeCount = 0;
  // Entries 1..MaxNodes; entry 0 is unused.
  std::vector<NodeName> Names;
  // Weights(i, j): the arc from node i to node j, a 6-byte real value.
  WeightMatrix Weights;
};

// A graph file that could not be read or written: the run-time error code
// and the host's words for what went wrong.
struct GraphFileError {
  int Code;
  std::string Reason;
};

// Reads a record of either size; the graph's MaxNodes is the file's (20 or
// 80). A count above maxNodes, or above what the record holds, is an error.
std::variant<Graph, GraphFileError> ReadGraphFile(const std::string& path, int maxNodes);

// Writes the record of maxNodes nodes beside the file and renames it over,
// so that an older file stays whole until the new one is complete.
std::optional<GraphFileError> WriteGraphFile(const std::string& path, const Graph& graph,
                                             int maxNodes);
