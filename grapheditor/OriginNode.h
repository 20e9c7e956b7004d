#pragma once

#include <optional>
#include <string_view>

#include "grapheditor/Graph.h"
#include "platform/console/Console.h"

// The origin node, asked for at " Noeud origine : ". A digit key from 1 to
// min(9, NodeCount) is that node; '?' lists the nodes and asks again; RETURN
// reads a line that names any node (NodeOfText). Any other key, or a line
// that names no node, is answered with the range and the prompt comes
// again. Needs NodeCount >= 1.
int ReadOriginNode(Console& console, const Graph& graph);

// The node a typed text stands for: a number from 1 to NodeCount (blanks
// around it allowed), else the node of that exact name, else the one node
// whose name begins with the text. nullopt for an empty text and for any
// other.
std::optional<int> NodeOfText(const Graph& graph, std::string_view text);
