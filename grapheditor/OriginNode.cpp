/*
 * Finds the node a view starts from, given as one digit key or as a typed line. ReadOriginNode
 * loops until a node is named; after RETURN it passes the line to NodeOfText, which tries a
 * number, then an exact name, then a beginning that fits a single name.
 */
#include "grapheditor/OriginNode.h"

#include <algorithm>
#include <string>

#include "grapheditor/DialogueInput.h"
#include "grapheditor/NodeList.h"
#include "platform/system/Numbers.h"

namespace {

void WriteRange(Console& console, int highest) {
  WriteLine(console, "Choose a node from 1 to " + std::to_string(highest) + ".");
}

std::string_view WithoutBlanks(std::string_view text) {
  // With nothing but blanks there is no first character to keep, and substr would throw on npos.
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<int> NodeOfText(const Graph& graph, std::string_view text) {
  if (text.empty()) return std::nullopt;
  // A number out of range falls through to the names: with 5 nodes, 12 can still pick a node
  // called 12b.
  const std::optional<long long> number = IntegerOf(WithoutBlanks(text));
  if (number && *number >= 1 && *number <= graph.NodeCount) return static_cast<int>(*number);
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

int ReadOriginNode(Console& console, const Graph& graph) {
  // With 4 nodes the keys 1 to 4 count; with 12 nodes the limit is 9, and node 10 needs RETURN.
  const int highestDigit = std::min(9, graph.NodeCount);
  for (;;) {
    WriteLine(console, " Noeud origine : ");
    const char key = console.ReadKey();
    EchoKey(console, key);
    if (key >= '1' && key < '1' + highestDigit) return key - '0';
    if (key == '?') {
      ListNodes(graph, console);
      continue;
    }
    if (key == ReturnKey) {
      console.Write("Node number or name : ");
      console.SetCompletions(NodeNames(graph));
      if (const std::optional<int> node = NodeOfText(graph, console.ReadLine())) return *node;
      WriteRange(console, graph.NodeCount);
      continue;
    }
    WriteRange(console, highestDigit);
  }
}
