#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

// The largest MaxNodes of any program (treemap80); the views' fixed tables
// are sized by it.
inline constexpr int MaxNodesLimit = 80;

// A length-prefixed name of up to 255 single-byte characters.
struct NodeName {
  std::uint8_t Length = 0;
  std::array<char, 255> Chars{};

  std::string_view Text() const { return {Chars.data(), Length}; }
  // Longer texts are cut to their first 255 characters.
  void Assign(std::string_view text);
};

// MaxNodes + 1 rows numbered 0..MaxNodes of MaxNodes cells numbered
// 1..MaxNodes, row after row with no gap, as in the graph file.
class RealMatrix {
 public:
  explicit RealMatrix(int maxNodes)
      : maxNodes_(maxNodes), cells_(static_cast<std::size_t>((maxNodes + 1) * maxNodes), 0.0) {}

  int MaxNodes() const { return maxNodes_; }
  double& operator()(int row, int column) { return cells_[Offset(row, column)]; }
  double operator()(int row, int column) const { return cells_[Offset(row, column)]; }

 private:
  std::size_t Offset(int row, int column) const {
    assert(row >= 0 && row <= maxNodes_ && column >= 1 && column <= maxNodes_);
    return static_cast<std::size_t>(row * maxNodes_ + column - 1);
  }

  int maxNodes_;
  std::vector<double> cells_;
};

// The one copy of the graph that a program works on. Weights hold values
// of the 6-byte real only, so what is shown, drawn and saved agrees.
struct GraphStore {
  GraphStore(int maxNodes, bool keepsOrder)
      : MaxNodes(maxNodes), Weights(maxNodes), Names(static_cast<std::size_t>(maxNodes) + 1) {
    if (keepsOrder) Order.emplace(maxNodes);
  }

  int MaxNodes;
  int NodeCount = 0;
  RealMatrix Weights;
  // Absent in the probe programs.
  std::optional<RealMatrix> Order;
  // Entries 1..MaxNodes; entry 0 is unused.
  std::vector<NodeName> Names;
};

// The last node from 1 to NodeCount whose name equals the text exactly, or
// 0 when there is none.
int IndexOfName(const GraphStore& store, std::string_view text);
