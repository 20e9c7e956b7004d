#pragma once

#include <string>
#include <string_view>

#include "interchange/GraphFiles.h"

// The programs that load a graph of that many nodes, in words.
std::string ProgramsThatLoad(int nodeCount);

// What show prints: the node count and the programs that load the graph,
// the numbered nodes, and each node's arcs by decreasing weight in aligned
// columns.
std::string ShowText(std::string_view title, const Graph& graph);
