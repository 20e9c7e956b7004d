/*
 * Asks for a node until an answer names one, by a single key or by a typed line. Every other
 * answer writes its help and goes round the loop again, so the only way out is a return with a
 * node number.
 */
#include "grapheditor/editor/OriginNode.h"

#include <algorithm>
#include <string>

#include "grapheditor/editor/DialogueInput.h"
#include "grapheditor/editor/NodeList.h"
#include "grapheditor/graph/NearestName.h"
#include "grapheditor/graph/NodeNaming.h"

namespace {

void WriteRange(Console& console, int highest) {
  WriteLine(console, "Choose a node from 1 to " + std::to_string(highest) + ".");
}

}  // namespace

int ReadOriginNode(Console& console, const Graph& graph) {
  const int highestDigit = std::min(9, graph.NodeCount);
  for (;;) {
    WriteLine(console, " Noeud origine : ");
    const char key = console.ReadKey();
    EchoKey(console, key);
    // With 4 nodes the bound is '5', so the keys '1' to '4' pass.
    if (key >= '1' && key < '1' + highestDigit) return key - '0';
    if (key == '?') {
      ListNodes(graph, console);
      continue;
    }
    if (key == ReturnKey) {
      console.Write("Node number or name : ");
      console.SetCompletions(NodeNames(graph));
      const std::string typed = console.ReadLine();
      const Result<int> node = NodeOfText(graph, typed);
      if (node) return *node;
      if (node.Error().Code == FitsSeveralNames) {
        WriteLine(console, node.Error().Reason);
      } else {
        // A typed line can name nodes above 9, so the range runs to NodeCount here, not to
        // highestDigit.
        WriteRange(console, graph.NodeCount);
        const std::string near = DidYouMean(typed, NodeNames(graph));
        if (!near.empty()) WriteLine(console, near);
      }
      continue;
    }
    WriteRange(console, highestDigit);
  }
}
