#include "grapheditor/OriginNode.h"

#include "grapheditor/DialogueInput.h"

namespace {

std::string_view WithoutBlanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<int> NodeOfText(const Graph& graph, std::string_view text) {
  if (text.empty()) return std::nullopt;
  const int number = NodeNumberOf(WithoutBlanks(text));
  if (number >= 1 && number <= graph.NodeCount) return number;
  if (const int exact = IndexOfName(graph, text)) return exact;
  std::optional<int> begun;
  for (int i = 1; i <= graph.NodeCount; ++i) {
    if (!graph.Names[static_cast<std::size_t>(i)].Text().starts_with(text)) continue;
    // A beginning that several names share names none of them.
    if (begun) return std::nullopt;
    begun = i;
  }
  return begun;
}
