/*
 * Runs the dialogues that change a graph's names and weights, writing each accepted answer
 * straight into the graph. The menu starts one of two loops; both list the nodes, read a choice
 * through ReadListedNode and go round again until an empty line is typed there. The arc loop hands
 * the chosen node to an inner loop, whose result decides whether the node list comes back or the
 * whole dialogue ends.
 */
#include "grapheditor/ModifyDialogues.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "grapheditor/DialogueInput.h"
#include "grapheditor/Texts.h"

namespace {

constexpr int PageLength = 20;

// Typed numbers pass this test before they index the graph; 0, which NodeNumberOf gives for text
// that is no number, fails it.
bool IsNode(const Graph& graph, int node) { return node >= 1 && node <= graph.NodeCount; }

void WriteNoNode(Console& console, int node) {
  WriteLine(console, "No node " + std::to_string(node) + ".");
}

// Calls writeEntry for the entries 1 to NodeCount: all at once below 20
// nodes, else in pages of 20, the last one shorter when the count is not a
// multiple of 20, each page followed by a key wait.
void ListInPages(const Graph& graph, Console& console,
                 const std::function<void(int page)>& startPage,
                 const std::function<void(int entry)>& writeEntry) {
  if (graph.NodeCount < PageLength) {
    for (int i = 1; i <= graph.NodeCount; ++i) writeEntry(i);
    return;
  }
  // With 45 nodes the pages are 1 to 20, 21 to 40 and 41 to 45; with exactly 20 there is one page,
  // and it still waits for a key.
  for (int first = 1, page = 1; first <= graph.NodeCount; first += PageLength, ++page) {
    startPage(page);
    const int last = std::min(first + PageLength - 1, graph.NodeCount);
    for (int i = first; i <= last; ++i) writeEntry(i);
    console.ReadKey();
  }
}

// Reads the line typed after a node list into typed: nullopt for RETURN
// (quit), 0 for "0" and for a number that names no node (after saying so),
// both of which show the list again, else the node.
std::optional<int> ReadListedNode(const Graph& graph, Console& console, std::string& typed) {
  typed = console.ReadLine();
  if (typed.empty()) return std::nullopt;
  // Tested before the number is parsed, so that asking for the list again brings no "No node 0."
  // message.
  if (typed == "0") return 0;
  const int node = NodeNumberOf(typed);
  if (!IsNode(graph, node)) {
    WriteNoNode(console, node);
    return 0;
  }
  return node;
}

void ListNodes(const Graph& graph, Console& console) {
  ListInPages(
      graph, console, [](int) {},
      [&](int i) {
        WriteLine(console, std::to_string(i) + "-   " + std::string(graph.Names[i].Text()));
      });
}

void ListArcs(const Graph& graph, Console& console, Wording wording, int node) {
  const std::string_view arrow = graph.NodeCount < PageLength ? "      =>  " : "     =>  ";
  ListInPages(
      graph, console,
      [&](int page) {
        if (wording == Wording::Treemap80) WriteLine(console, std::to_string(page));
      },
      [&](int i) {
        // A weight of 0 counts as no arc. Entries skipped here still use up their place, so a page
        // can show fewer than 20 lines.
        if (i == node || graph.Weights(node, i) == 0.0) return;
        console.Write(std::to_string(i) + "-   " + std::string(graph.Names[i].Text()));
        console.Write(arrow);
        WriteReal(console, graph.Weights(node, i));
        WriteLine(console);
      });
}

// Edits the arcs that leave one node; false when the whole dialogue ends.
bool EditArcsOf(Graph& graph, Console& console, Wording wording, int node,
                const std::string& chosenAs) {
  const DialogueTexts& texts = TextsFor(wording);
  const std::string name(graph.Names[node].Text());
  for (;;) {
    WriteLine(console,
              std::string(texts.NodesLinkedWith) + name + std::string(texts.WeightOfTheseArcs));
    ListArcs(graph, console, wording, node);
    WriteLine(console, texts.ArcChoicePrompt);
    WriteLine(console, " (RETURN to quit, N to deal with another node, 0 to check the arcs)");
    const std::string typed = console.ReadLine();
    if (typed.empty()) return false;
    if (typed == "n" || typed == "N") return true;
    // Compared as typed text: after "3" chose the node, "3" shows its arcs again instead of
    // editing an arc from 3 to itself.
    if (typed == "0" || typed == chosenAs) continue;
    const int target = NodeNumberOf(typed);
    if (!IsNode(graph, target)) {
      WriteNoNode(console, target);
      continue;
    }
    WriteLine(console);
    WriteLine(console, "Arc from " + name + " to " + std::string(graph.Names[target].Text()));
    console.Write(" current value : ");
    WriteReal(console, graph.Weights(node, target));
    WriteLine(console);
    console.Write("New value :  ");
    // ReadWeight has already rounded the value to what the file can hold. Entering 0 takes the arc
    // out of the list.
    graph.Weights(node, target) = ReadWeight(console, "ModifyArcs");
    WriteLine(console, "Make symetric ? (Y/N)");
    // Copies the new weight to the opposite arc; any other key leaves that arc with its old
    // weight.
    if (IsYes(console.ReadKey())) graph.Weights(target, node) = graph.Weights(node, target);
  }
}

}  // namespace

// Gives false only for RETURN; true says that a dialogue was run, not that it changed something. A
// key that is no choice draws the menu again.
bool ModifyMenu(Graph& graph, Console& console, Wording wording) {
  for (;;) {
    console.ClearScreen();
    WriteLine(console, TextsFor(wording).ModifyQuestion);
    WriteLine(console, "(RETURN) to modify nothing");
    const char key = console.ReadKey();
    EchoKey(console, key);
    switch (key) {
      case ReturnKey:
        return false;
      case 'N':
      case 'n':
        RenameNodes(graph, console, wording);
        return true;
      case 'L':
      case 'l':
        ModifyArcs(graph, console, wording);
        return true;
      default:
        break;
    }
  }
}

void RenameNodes(Graph& graph, Console& console, Wording wording) {
  for (;;) {
    WriteLine(console, "Current names :");
    ListNodes(graph, console);
    WriteLine(console, TextsFor(wording).RenameNumberPrompt);
    std::string typed;
    const std::optional<int> node = ReadListedNode(graph, console, typed);
    if (!node) return;
    if (*node == 0) continue;
    WriteLine(console);
    WriteLine(console, " Current name of the " + std::to_string(*node) +
                           "th node :" + std::string(graph.Names[*node].Text()));
    console.Write("New name (RETURN to cancel): ");
    const std::string name = console.ReadLine();
    // An empty line keeps the old name, so a name cannot be emptied here.
    if (!name.empty()) graph.Names[*node].Assign(name);
  }
}

void ModifyArcs(Graph& graph, Console& console, Wording wording) {
  const DialogueTexts& texts = TextsFor(wording);
  for (;;) {
    WriteLine(console, texts.ChooseNodeLine);
    ListNodes(graph, console);
    WriteLine(console, texts.ArcNodeNumberPrompt);
    std::string typed;
    const std::optional<int> node = ReadListedNode(graph, console, typed);
    if (!node) return;
    if (*node == 0) continue;
    console.ClearScreen();
    // True means N was typed, and the node list comes back; false means RETURN, which ends both
    // loops at once.
    if (!EditArcsOf(graph, console, wording, *node, typed)) return;
  }
}
