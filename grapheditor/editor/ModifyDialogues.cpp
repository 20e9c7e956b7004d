/*
 * Changes a graph in place, either its node names or the weights of its arcs. ModifyMenu picks one
 * of the two dialogues by a key; both list the nodes, read a choice through ReadListedNode and
 * loop until RETURN. ModifyArcs hands the chosen node to EditArcsOf, whose result decides whether
 * another node is asked for. No file is written here: the result of ModifyMenu tells the caller
 * whether a dialogue was entered.
 */
#include "grapheditor/editor/ModifyDialogues.h"

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "grapheditor/editor/DialogueInput.h"
#include "grapheditor/editor/NodeList.h"
#include "grapheditor/editor/Texts.h"

namespace {

// Has to hold before a typed number is used as an index into Names or Weights.
bool IsNode(const Graph& graph, int node) { return node >= 1 && node <= graph.NodeCount; }

void WriteNoNode(Console& console, int node) {
  WriteLine(console, "No node " + std::to_string(node) + ".");
}

// Writes the prompt lines and reads the answer, which is one of the words
// the prompt offers or else a node number. At an interactive console a text
// that is neither is answered and the prompt comes again; elsewhere it goes
// on as a number whose error is ignored.
std::string ReadNodeChoice(Console& console, std::initializer_list<std::string_view> prompt,
                           const std::function<bool(const std::string& typed)>& isOffered) {
  for (;;) {
    for (const std::string_view line : prompt) WriteLine(console, line);
    std::string typed = console.ReadLine();
    // A number passes whatever its size, so callers still have to check the range: with 5 nodes,
    // 99 is returned from here and refused by IsNode later. Away from an interactive console the
    // first test ends the loop at once.
    if (!console.Interactive() || isOffered(typed) || ParseNodeNumber(typed)) return typed;
    WriteLine(console, NotANumberLine);
  }
}

// Reads the line typed after a node list into typed: nullopt for RETURN
// (quit), 0 for "0" and for a number that names no node (after saying so),
// both of which show the list again, else the node.
std::optional<int> ReadListedNode(const Graph& graph, Console& console, std::string_view prompt,
                                  std::string& typed) {
  // The typed text goes back to the caller as well as the number, because EditArcsOf later
  // compares against the words the node was chosen by.
  typed = ReadNodeChoice(console, {prompt},
                         [](const std::string& text) { return text.empty() || text == "0"; });
  if (typed.empty()) return std::nullopt;
  if (typed == "0") return 0;
  const int node = NodeNumberOf(typed);
  // Text that is no number arrives here as 0 from a script and is reported as node 0.
  if (!IsNode(graph, node)) {
    WriteNoNode(console, node);
    return 0;
  }
  return node;
}

void ListArcs(const Graph& graph, Console& console, Wording wording, int node) {
  const std::string_view arrow = graph.NodeCount < PageLength ? "      =>  " : "     =>  ";
  ListInPages(
      graph, console,
      [&](int page) {
        if (wording == Wording::Treemap80) WriteLine(console, std::to_string(page));
      },
      [&](int i) {
        // A weight of 0 means that there is no arc, so such a target is left out, as is the node
        // itself.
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
    const std::string typed = ReadNodeChoice(
        console,
        {texts.ArcChoicePrompt,
         " (RETURN to quit, N to deal with another node, 0 to check the arcs)"},
        [&](const std::string& text) {
          // The text that chose this node is offered too: after choosing node 3 with 3, typing 3
          // again shows its arcs once more.
          return text.empty() || text == "n" || text == "N" || text == "0" || text == chosenAs;
        });
    if (typed.empty()) return false;
    if (typed == "n" || typed == "N") return true;
    if (typed == "0" || typed == chosenAs) continue;
    // The words have to be dealt with before this conversion, which would turn N into 0 and report
    // a missing node.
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
    // The weight is stored before the next question, so any answer but Y keeps the new value and
    // leaves the reverse arc as it was. If the arc from 2 to 5 becomes 3, Y sets the arc from 5 to
    // 2 to 3 as well.
    graph.Weights(node, target) = AskWeight(console, "New value :  ", "ModifyArcs");
    WriteLine(console, "Make symetric ? (Y/N)");
    if (IsYes(console.ReadKey())) graph.Weights(target, node) = graph.Weights(node, target);
  }
}

}  // namespace

// True means that a dialogue was opened, not that something changed: leaving the list at once with
// RETURN still gives true. Any key that is not offered clears the screen and shows the question
// again.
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
    std::string typed;
    const std::optional<int> node =
        ReadListedNode(graph, console, TextsFor(wording).RenameNumberPrompt, typed);
    // No value ends the dialogue, while 0 shows the list again; the test for 0 must come before
    // the node is used as an index.
    if (!node) return;
    if (*node == 0) continue;
    WriteLine(console);
    WriteLine(console, " Current name of the " + std::to_string(*node) +
                           "th node :" + std::string(graph.Names[*node].Text()));
    console.Write("New name (RETURN to cancel): ");
    const std::string name = console.ReadLine();
    // An empty line keeps the old name, so a node cannot be given an empty name here.
    if (!name.empty()) graph.Names[*node].Assign(name);
  }
}

void ModifyArcs(Graph& graph, Console& console, Wording wording) {
  const DialogueTexts& texts = TextsFor(wording);
  for (;;) {
    WriteLine(console, texts.ChooseNodeLine);
    ListNodes(graph, console);
    std::string typed;
    const std::optional<int> node =
        ReadListedNode(graph, console, texts.ArcNodeNumberPrompt, typed);
    if (!node) return;
    if (*node == 0) continue;
    console.ClearScreen();
    // False comes from RETURN at the arc prompt and ends both loops; N gives true, and the node
    // list comes back.
    if (!EditArcsOf(graph, console, wording, *node, typed)) return;
  }
}
