#pragma once

#include <string>
#include <string_view>

#include "grapheditor/graph/Graph.h"
#include "grapheditor/graph/GraphDirectory.h"
#include "grapheditor/graph/GraphStore.h"
#include "platform/system/PictureOptions.h"
#include "platform/system/Result.h"

struct Options;

// What the command line settles in place of the dialogue: the graph loaded
// in place of the start menu, the origin taken in place of its prompt, and
// whether the program ends once the picture is drawn, without the closing
// key wait.
struct StartChoices {
  std::string Graph;   // --graph NAME|PATH as given; empty: the start menu
  std::string Origin;  // --origin N|NAME as given; empty: the origin prompt
  bool EndsAfterDrawing = false;
  PictureOptions Picture;  // what the picture explains besides the default
};

// The choices of the options: a headless run given a graph or an origin
// ends after drawing, since nobody sees the picture it would wait over.
StartChoices StartChoicesOf(const Options& options);

// A --graph file that is one of the converter's sources (by its extension,
// when it exists) is refused with run-time error 100 and a line that says
// so and gives the treemap_graph import command for it.
void RefuseGraphSource(const std::string& fileName, const std::string& graphDir);

// Loads the graph of the file into the store, refused as the load dialogue
// refuses one, and ranks the neighbours when the store keeps an order. A
// file that cannot be read is its run-time error at LoadGraph, a graph too
// big for the program, damaged or without nodes is run-time error 100;
// each with a detail line that names the file and says why. Nothing is
// written on the console.
void LoadGivenGraph(GraphStore& store, const std::string& fileName);

// The node that --origin names, as NodeOfText reads it; for a text that
// names none, the failure whose reason is the line that the program ends
// on with status 2 (after its name, on stderr). graphName (empty when none)
// names the graph in that line.
Result<int> GivenOrigin(const Graph& graph, const std::string& given, std::string_view graphName);
