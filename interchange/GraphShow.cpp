/*
 * Lays out a loaded graph as text for a terminal. ShowText works in two passes: the first builds
 * the labels and collects the arcs while measuring the columns, the second prints with those
 * widths. The arcs are sorted by source node, which lets a single index walk them while the nodes
 * are printed in order. Nothing is written out here; the caller gets the finished string.
 */
#include "interchange/GraphShow.h"

#include <algorithm>
#include <vector>

#include "interchange/EdgeList.h"
#include "interchange/WeightText.h"

namespace {

// Columns wider than this let their longest names stick out.
constexpr std::size_t MaxColumn = 28;

// Characters on the terminal: bytes that do not continue a UTF-8 sequence.
std::size_t Width(std::string_view text) {
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the two bytes C3 A9 of one
  // accented letter count as 1.
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// Text already as wide as the column comes back whole; the test also keeps width - used from
// wrapping below zero.
std::string PaddedRight(const std::string& text, std::size_t width) {
  const std::size_t used = Width(text);
  return used >= width ? text : text + std::string(width - used, ' ');
}

std::string PaddedLeft(const std::string& text, std::size_t width) {
  const std::size_t used = Width(text);
  return used >= width ? text : std::string(width - used, ' ') + text;
}

}  // namespace

std::string ProgramsThatLoad(int nodeCount) {
  // The limit is inclusive: 20 nodes still load everywhere, 21 do not.
  if (nodeCount > 20) return "treemap80 only (the other programs hold 20 nodes)";
  return "every program (treemap, treemap80, treemap_plain, treemap_heat, treemap_relief, "
         "treemap_probe6, treemap_probe3)";
}

std::string ShowText(std::string_view title, const Graph& graph) {
  const int count = graph.NodeCount;
  // Nodes are numbered from 1, so entry 0 stays empty and labels[i] belongs to node i.
  std::vector<std::string> labels(static_cast<std::size_t>(count) + 1);
  std::size_t numberWidth = std::to_string(count).size();
  std::size_t labelWidth = 0;
  for (int i = 1; i <= count; ++i) {
    labels[static_cast<std::size_t>(i)] =
        PaddedLeft(std::to_string(i), numberWidth) + "  " +
        PrintableName(graph.Names[static_cast<std::size_t>(i)].Text());
    labelWidth = std::max(labelWidth, Width(labels[static_cast<std::size_t>(i)]));
  }
  labelWidth = std::min(labelWidth, MaxColumn);

  struct Row {
    int From, To;
    double Weight;
  };
  std::vector<Row> rows;
  std::size_t weightWidth = 0;
  for (int from = 1; from <= count; ++from) {
    for (int to = 1; to <= count; ++to) {
      const double weight = graph.Weights(from, to);
      // A weight of 0 means that there is no arc.
      if (weight == 0) continue;
      rows.push_back({from, to, weight});
      weightWidth = std::max(weightWidth, WeightText(weight).size());
    }
  }
  // Heaviest first within each node's arcs, equal ones in node order.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
    return a.From != b.From ? a.From < b.From : a.Weight > b.Weight;
  });

  std::string text = std::string(title) + ": " + std::to_string(count) +
                     (count == 1 ? " node, " : " nodes, ") + std::to_string(rows.size()) +
                     (rows.size() == 1 ? " arc" : " arcs") + ", a graph file of " +
                     std::to_string(graph.MaxNodes) + " nodes\n";
  text += "Loads in " + ProgramsThatLoad(count) + ".\n";
  if (count == 0) return text;
  text += "\nNodes:\n";
  for (int i = 1; i <= count; ++i) text += "  " + labels[static_cast<std::size_t>(i)] + "\n";
  text += "\nArcs, heaviest first:\n";
  // The index is not reset between nodes: each node uses up its own run of rows, which works only
  // because the rows are sorted by From.
  std::size_t row = 0;
  for (int from = 1; from <= count; ++from) {
    const std::string& label = labels[static_cast<std::size_t>(from)];
    // The end test comes first, so that rows[row] is not read past the last arc.
    if (row == rows.size() || rows[row].From != from) {
      text += "  " + PaddedRight(label, labelWidth) + "    (no arcs)\n";
      continue;
    }
    // Only a node's first arc carries its label; the following ones leave that column blank.
    for (bool first = true; row < rows.size() && rows[row].From == from; ++row, first = false) {
      text += "  " + PaddedRight(first ? label : "", labelWidth) + "  -> " +
              PaddedRight(labels[static_cast<std::size_t>(rows[row].To)], labelWidth) + "  " +
              PaddedLeft(WeightText(rows[row].Weight), weightWidth) + "\n";
    }
  }
  return text;
}
