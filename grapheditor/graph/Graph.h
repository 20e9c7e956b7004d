#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/NameLimit.h"

// The largest MaxNodes of any program (treemap80); the views' fixed tables
// are sized by it.
inline constexpr int MaxNodesLimit = 80;

// A length-prefixed name of up to 255 single-byte characters.
struct NodeName {
  std::uint8_t Length = 0;
  std::array<char, MaxNameBytes> Chars{};

  std::string_view Text() const { return {Chars.data(), Length}; }
  // Longer texts are cut to their first 255 bytes, at a character boundary
  // when the text is UTF-8.
  void Assign(std::string_view text);
};

// A square table of one cell per pair of nodes, rows and columns numbered
// 1..MaxNodes like the nodes themselves; every cell starts at zero.
template <typename Cell>
class NodeMatrix {
 public:
  explicit NodeMatrix(int maxNodes)
      : maxNodes_(maxNodes),
        cells_(static_cast<std::size_t>(maxNodes) * static_cast<std::size_t>(maxNodes), Cell{}) {}

  int MaxNodes() const { return maxNodes_; }
  Cell& operator()(int from, int to) { return cells_[Offset(from, to)]; }
  Cell operator()(int from, int to) const { return cells_[Offset(from, to)]; }

 private:
  std::size_t Offset(int from, int to) const {
    assert(from >= 1 && from <= maxNodes_ && to >= 1 && to <= maxNodes_);
    return static_cast<std::size_t>(from - 1) * static_cast<std::size_t>(maxNodes_) +
           static_cast<std::size_t>(to - 1);
  }

  int maxNodes_;
  std::vector<Cell> cells_;
};

// Cell (i, j): the weight of the arc from node i to node j, 0 for no arc.
using WeightMatrix = NodeMatrix<double>;

// A weighted directed graph of nodes 1..NodeCount, with room for nodes
// 1..MaxNodes. Names and weights beyond NodeCount are kept as they are, so
// that a graph made smaller and saved again keeps the bytes it had there.
// Weights hold values of the 6-byte real only, so what is shown, drawn and
// saved agrees.
struct Graph {
  explicit Graph(int maxNodes)
      : MaxNodes(maxNodes), Names(static_cast<std::size_t>(maxNodes) + 1), Weights(maxNodes) {}

  int MaxNodes;
  int NodeCount = 0;
  // Entries 1..MaxNodes; entry 0 is unused.
  std::vector<NodeName> Names;
  WeightMatrix Weights;
};

// The last node from 1 to NodeCount whose name equals the text exactly, or
// 0 when there is none.
int IndexOfName(const Graph& graph, std::string_view text);

// The names of the nodes 1 to NodeCount, in that order.
std::vector<std::string> NodeNames(const Graph& graph);

// The graph with room for nodes 1..maxNodes: the names and weights of the
// nodes that both have room for, the others empty. NodeCount is kept.
Graph WithRoom(const Graph& graph, int maxNodes);
