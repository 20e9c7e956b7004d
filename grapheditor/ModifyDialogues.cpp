#include "grapheditor/ModifyDialogues.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "grapheditor/DialogueInput.h"
#include "grapheditor/Texts.h"

namespace {

constexpr int PageLength = 20;

bool IsNode(const GraphStore& store, int node) { return node >= 1 && node <= store.NodeCount; }

void WriteNoNode(Console& console, int node) {
  WriteLine(console, "No node " + std::to_string(node) + ".");
}

// Calls writeEntry for the entries 1 to NodeCount: all at once below 20
// nodes, else in pages of 20, the last one shorter when the count is not a
// multiple of 20, each page followed by a key wait.
void ListInPages(const GraphStore& store, Console& console,
                 const std::function<void(int page)>& startPage,
                 const std::function<void(int entry)>& writeEntry) {
  if (store.NodeCount < PageLength) {
    for (int i = 1; i <= store.NodeCount; ++i) writeEntry(i);
    return;
  }
  for (int first = 1, page = 1; first <= store.NodeCount; first += PageLength, ++page) {
    startPage(page);
    const int last = std::min(first + PageLength - 1, store.NodeCount);
    for (int i = first; i <= last; ++i) writeEntry(i);
    console.ReadKey();
  }
}

// Reads the line typed after a node list into typed: nullopt for RETURN
// (quit), 0 for "0" and for a number that names no node (after saying so),
// both of which show the list again, else the node.
std::optional<int> ReadListedNode(const GraphStore& store, Console& console, std::string& typed) {
  typed = console.ReadLine();
  if (typed.empty()) return std::nullopt;
  if (typed == "0") return 0;
  const int node = NodeNumberOf(typed);
  if (!IsNode(store, node)) {
    WriteNoNode(console, node);
    return 0;
  }
  return node;
}

void ListNodes(const GraphStore& store, Console& console) {
  ListInPages(
      store, console, [](int) {},
      [&](int i) {
        WriteLine(console, std::to_string(i) + "-   " + std::string(store.Names[i].Text()));
      });
}

void ListArcs(const GraphStore& store, Console& console, Wording wording, int node) {
  const std::string_view arrow = store.NodeCount < PageLength ? "      =>  " : "     =>  ";
  ListInPages(
      store, console,
      [&](int page) {
        if (wording == Wording::Treemap80) WriteLine(console, std::to_string(page));
      },
      [&](int i) {
        if (i == node || store.Weights(node, i) == 0.0) return;
        console.Write(std::to_string(i) + "-   " + std::string(store.Names[i].Text()));
        console.Write(arrow);
        WriteReal(console, store.Weights(node, i));
        WriteLine(console);
      });
}

// Edits the arcs that leave one node; false when the whole dialogue ends.
bool EditArcsOf(GraphStore& store, Console& console, Wording wording, int node,
                const std::string& chosenAs) {
  const DialogueTexts& texts = TextsFor(wording);
  const std::string name(store.Names[node].Text());
  for (;;) {
    WriteLine(console,
              std::string(texts.NodesLinkedWith) + name + std::string(texts.WeightOfTheseArcs));
    ListArcs(store, console, wording, node);
    WriteLine(console, texts.ArcChoicePrompt);
    WriteLine(console, " (RETURN to quit, N to deal with another node, 0 to check the arcs)");
    const std::string typed = console.ReadLine();
    if (typed.empty()) return false;
    if (typed == "n" || typed == "N") return true;
    if (typed == "0" || typed == chosenAs) continue;
    const int target = NodeNumberOf(typed);
    if (!IsNode(store, target)) {
      WriteNoNode(console, target);
      continue;
    }
    WriteLine(console);
    WriteLine(console, "Arc from " + name + " to " + std::string(store.Names[target].Text()));
    console.Write(" current value : ");
    WriteReal(console, store.Weights(node, target));
    WriteLine(console);
    console.Write("New value :  ");
    store.Weights(node, target) = ReadWeight(console, "ModifyArcs");
    WriteLine(console, "Make symetric ? (Y/N)");
    if (IsYes(console.ReadKey())) store.Weights(target, node) = store.Weights(node, target);
  }
}

}  // namespace

bool ModifyMenu(GraphStore& store, Console& console, Wording wording) {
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
        RenameNodes(store, console, wording);
        return true;
      case 'L':
      case 'l':
        ModifyArcs(store, console, wording);
        return true;
      default:
        break;
    }
  }
}

void RenameNodes(GraphStore& store, Console& console, Wording wording) {
  for (;;) {
    WriteLine(console, "Current names :");
    ListNodes(store, console);
    WriteLine(console, TextsFor(wording).RenameNumberPrompt);
    std::string typed;
    const std::optional<int> node = ReadListedNode(store, console, typed);
    if (!node) return;
    if (*node == 0) continue;
    WriteLine(console);
    WriteLine(console, " Current name of the " + std::to_string(*node) +
                           "th node :" + std::string(store.Names[*node].Text()));
    console.Write("New name (RETURN to cancel): ");
    const std::string name = console.ReadLine();
    if (!name.empty()) store.Names[*node].Assign(name);
  }
}

void ModifyArcs(GraphStore& store, Console& console, Wording wording) {
  const DialogueTexts& texts = TextsFor(wording);
  for (;;) {
    WriteLine(console, texts.ChooseNodeLine);
    ListNodes(store, console);
    WriteLine(console, texts.ArcNodeNumberPrompt);
    std::string typed;
    const std::optional<int> node = ReadListedNode(store, console, typed);
    if (!node) return;
    if (*node == 0) continue;
    console.ClearScreen();
    if (!EditArcsOf(store, console, wording, *node, typed)) return;
  }
}
