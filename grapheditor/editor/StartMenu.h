#pragma once

#include <string>

#include "grapheditor/editor/Wording.h"
#include "grapheditor/graph/GraphStore.h"
#include "platform/console/Console.h"

// Lets the user make, load, correct and save graphs until Continue is chosen
// with a graph of at least one node; then ranks the neighbours when the
// store keeps an order matrix. Gives the graph's name: the one it was last
// loaded or saved by, empty for a new graph that was not saved.
std::string StartMenu(GraphStore& store, Console& console, Wording wording,
                      const std::string& graphDir);
