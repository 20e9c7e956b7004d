#pragma once

#include <optional>
#include <string>

#include "grapheditor/editor/Wording.h"
#include "grapheditor/graph/Graph.h"
#include "platform/console/Console.h"

// The save dialogue: asks for a graph name, writes the graph's file and
// waits for a key; gives the name. A failure leaves any older file of that
// name intact and is a run-time error (3, 5, 101); at an interactive console
// it is said in a line and the name is asked again, where an empty name
// gives the save up and the dialogue nullopt.
std::optional<std::string> SaveGraph(const Graph& graph, Console& console,
                                     const std::string& graphDir, Wording wording);

// The load dialogue: asks for a graph name, replaces the graph with the
// file's and waits for a key; gives the name the graph was loaded by. A
// failure (2, 3, 5, 100, 207, or a graph with more nodes than this program
// or its file holds, which the error's detail says) leaves the graph as it
// was and is a run-time error; at an interactive console it is said in a
// line, with the nearest saved name when a missing one is misspelt, and the
// name is asked again with the typed text kept. There an empty name gives
// the load up and the dialogue nullopt.
std::optional<std::string> LoadGraph(Graph& graph, Console& console, const std::string& graphDir,
                                     Wording wording);
