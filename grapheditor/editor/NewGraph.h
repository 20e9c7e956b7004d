#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "grapheditor/editor/Wording.h"
#include "grapheditor/graph/Graph.h"
#include "platform/console/Console.h"

// Builds a graph from nothing: the count, the names, the symmetric answer,
// then the arcs that leave each node.
void NewGraph(Graph& graph, Console& console, Wording wording);

// Asks a name for each of the nodes 1 to NodeCount.
void EnterNodeNames(Graph& graph, Console& console, Wording wording);

// The exact name of a node that the typed text stands for: the text itself
// when a node carries it, else the candidate the user picks among the nodes
// whose names contain its first three characters. nullopt when no node was
// found, so that any name, whatever it reads, can be chosen.
std::optional<std::string> ResolveNodeName(const Graph& graph, Console& console, Wording wording,
                                           std::string_view typed);

// The arc entry loop for the node of that name; ends with an empty line.
void EnterArcs(Graph& graph, Console& console, Wording wording, std::string_view nodeName,
               char symmetricAnswer);
