#include "grapheditor/StartMenu.h"

#include "grapheditor/DialogueInput.h"
#include "grapheditor/ModifyDialogues.h"
#include "grapheditor/NeighbourOrder.h"
#include "grapheditor/NewGraph.h"
#include "grapheditor/SaveLoadDialogues.h"

namespace {

void OfferSave(const Graph& graph, Console& console, Wording wording, const std::string& graphDir,
               std::string_view question) {
  console.Write(question);
  console.Write(graphDir);
  WriteLine(console, " ? (Y/N)");
  if (IsYes(console.ReadKey())) SaveGraph(graph, console, graphDir, wording);
}

}  // namespace

void StartMenu(GraphStore& store, Console& console, Wording wording, const std::string& graphDir) {
  bool ready = false;
  for (;;) {
    console.ClearScreen();
    WriteLine(console, "(N)ew graph");
    WriteLine(console, "(M)odify or load a graph in " + graphDir);
    WriteLine(console, "(C)ontinue");
    const char key = console.ReadKey();
    EchoKey(console, key);
    if (key == 'N' || key == 'n') {
      ready = true;
      NewGraph(store, console, wording);
      OfferSave(store, console, wording, graphDir, " Save in ");
    } else if (key == 'M' || key == 'm') {
      // A load refused at a terminal leaves the graph and the menu as they were.
      if (!LoadGraph(store, console, graphDir, wording)) continue;
      ready = true;
      if (ModifyMenu(store, console, wording)) {
        OfferSave(store, console, wording, graphDir, " Save modifications in ");
      }
    } else if ((key == 'C' || key == 'c') && ready) {
      // Every view needs a node to start from.
      if (store.NodeCount >= 1) break;
      WriteLine(console, "The graph has no nodes.");
      console.ReadKey();
    }
  }
  if (store.Order) OrderNeighbours(store);
}
