#pragma once

#include <string>

#include "grapheditor/Graph.h"
#include "grapheditor/Wording.h"
#include "platform/Console.h"

// The save dialogue: asks for a graph name, writes the graph's file and
// waits for a key; gives the name. A failure is a run-time error (3, 5,
// 101) and leaves any older file of that name intact.
std::string SaveGraph(const Graph& graph, Console& console, const std::string& graphDir,
                      Wording wording);

// The load dialogue: asks for a graph name, replaces the graph with the
// file's and waits for a key. A failure (2, 3, 5, 100, 207, or a graph with
// more nodes than this program or its file holds, which the error's detail
// says) is a run-time error raised before the graph changes. Gives the
// name the graph was loaded by.
std::string LoadGraph(Graph& graph, Console& console, const std::string& graphDir, Wording wording);
