#pragma once

#include "grapheditor/graph/Graph.h"
#include "platform/console/Console.h"

// The origin node, asked for at " Noeud origine : ". A digit key from 1 to
// min(9, NodeCount) is that node; '?' lists the nodes and asks again; RETURN
// reads a line that names any node (NodeOfText). Any other key, or a line
// that names no node, is answered with the range, a line that fits several
// names with those names, and the prompt comes again. Needs
// NodeCount >= 1.
int ReadOriginNode(Console& console, const Graph& graph);
