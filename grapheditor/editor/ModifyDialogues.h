#pragma once

#include "grapheditor/editor/Wording.h"
#include "grapheditor/graph/Graph.h"
#include "platform/console/Console.h"

// Offers renaming the nodes or changing arcs; false when the user chose to
// modify nothing (RETURN), so that no save is offered.
bool ModifyMenu(Graph& graph, Console& console, Wording wording);

// Renames nodes chosen by number from the list, until RETURN.
void RenameNodes(Graph& graph, Console& console, Wording wording);

// Changes the weights of arcs chosen by number: first a node, then the arcs
// that leave it, optionally mirrored onto the reverse arc.
void ModifyArcs(Graph& graph, Console& console, Wording wording);
