#pragma once

#include <optional>
#include <string_view>

#include "grapheditor/Graph.h"

// The node a typed text stands for: a number from 1 to NodeCount (blanks
// around it allowed), else the node of that exact name, else the one node
// whose name begins with the text. nullopt for an empty text and for any
// other.
std::optional<int> NodeOfText(const Graph& graph, std::string_view text);
