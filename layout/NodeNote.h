#pragma once

#include <span>
#include <string>

#include "grapheditor/graph/Graph.h"

// What a picture's reader is told about a place of the picture: the names
// along its path from the origin ("Lyon → Grenoble → Valence") and the
// weight of the path's last arc; the origin's name alone for an empty path.
// path holds the nodes below the origin, level 1 first.
std::string PathNote(const Graph& graph, int origin, std::span<const int> path);
