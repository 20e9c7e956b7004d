/*
 * Runs the menu that comes before the drawing, looping until the user continues with a graph that
 * has a node. New and loaded graphs both end up in the same store, and the name that goes with the
 * graph is carried along and returned.
 */
#include "grapheditor/StartMenu.h"

#include "grapheditor/DialogueInput.h"
#include "grapheditor/ModifyDialogues.h"
#include "grapheditor/NeighbourOrder.h"
#include "grapheditor/NewGraph.h"
#include "grapheditor/SaveLoadDialogues.h"

namespace {

// Gives the name the graph was saved by, or keeps name when it was not.
void OfferSave(const Graph& graph, Console& console, Wording wording, const std::string& graphDir,
               std::string_view question, std::string& name) {
  console.Write(question);
  console.Write(graphDir);
  WriteLine(console, " ? (Y/N)");
  if (IsYes(console.ReadKey())) name = SaveGraph(graph, console, graphDir, wording);
}

}  // namespace

std::string StartMenu(GraphStore& store, Console& console, Wording wording,
                      const std::string& graphDir) {
  // C is ignored until N or M has been chosen once.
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
      // Without this, declining the save would leave the new graph under the name of the one
      // before it.
      name.clear();
      NewGraph(store, console, wording);
      OfferSave(store, console, wording, graphDir, " Save in ", name);
    } else if (key == 'M' || key == 'm') {
      ready = true;
      name = LoadGraph(store, console, graphDir, wording);
      if (ModifyMenu(store, console, wording)) {
        OfferSave(store, console, wording, graphDir, " Save modifications in ", name);
      }
    } else if ((key == 'C' || key == 'c') && ready) {
      // Every view needs a node to start from.
      if (store.NodeCount >= 1) break;
      WriteLine(console, "The graph has no nodes.");
      console.ReadKey();
    }
  }
  // The ranking follows from the weights, so it is made once here, after the last edit; a store
  // without an order matrix skips it.
  if (store.Order) OrderNeighbours(store);
  return name;
}
