#include "grapheditor/editor/StartMenu.h"

#include <optional>
#include <utility>

#include "grapheditor/editor/DialogueInput.h"
#include "grapheditor/editor/ModifyDialogues.h"
#include "grapheditor/editor/NewGraph.h"
#include "grapheditor/editor/SaveLoadDialogues.h"
#include "grapheditor/graph/NeighbourOrder.h"

namespace {

// Gives the name the graph was saved by, or keeps name when it was not.
void OfferSave(const Graph& graph, Console& console, Wording wording, const std::string& graphDir,
               std::string_view question, std::string& name) {
  console.Write(question);
  console.Write(graphDir);
  WriteLine(console, " ? (Y/N)");
  if (!IsYes(console.ReadKey())) return;
  if (std::optional<std::string> saved = SaveGraph(graph, console, graphDir, wording)) {
    name = std::move(*saved);
  }
}

}  // namespace

std::string StartMenu(GraphStore& store, Console& console, Wording wording,
                      const std::string& graphDir) {
  bool ready = false;
  std::string name;
  for (;;) {
    console.ClearScreen();
    WriteLine(console, "(N)ew graph");
    WriteLine(console, "(M)odify or load a graph in " + graphDir);
    WriteLine(console, "(C)ontinue");
    const char key = console.ReadKey();
    EchoKey(console, key);
    if (key == 'N' || key == 'n') {
      ready = true;
      name.clear();
      NewGraph(store, console, wording);
      OfferSave(store, console, wording, graphDir, " Save in ", name);
    } else if (key == 'M' || key == 'm') {
      std::optional<std::string> loaded = LoadGraph(store, console, graphDir, wording);
      // A load refused at a terminal leaves the graph and the menu as they were.
      if (!loaded) continue;
      ready = true;
      name = std::move(*loaded);
      if (ModifyMenu(store, console, wording)) {
        OfferSave(store, console, wording, graphDir, " Save modifications in ", name);
      }
    } else if ((key == 'C' || key == 'c') && ready) {
      // Every view needs a node to start from.
      if (store.NodeCount >= 1) break;
      WriteLine(console, "The graph has no nodes.");
      console.PauseForKey();
    } else if ((key == 'C' || key == 'c') && console.Interactive()) {
      // A person is told why Continue does nothing yet; a script's key is
      // passed over as it always was.
      WriteLine(console, "No graph loaded: make one with N, or load one with M.");
      console.PauseForKey();
    }
  }
  if (store.Order) OrderNeighbours(store);
  return name;
}
