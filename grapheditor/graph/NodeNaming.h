#pragma once

#include <span>
#include <string>
#include <string_view>

#include "grapheditor/graph/Graph.h"
#include "platform/system/Result.h"

// Failure codes of NodeOfText.
inline constexpr int NamesNoNode = 1;
inline constexpr int FitsSeveralNames = 2;

// The node, from 1 to names.size() (node i is names[i - 1]), that a typed
// text names. Taken in this order: a node's exact name (the first node of
// that name), a number from 1 to the node count (plain digits, as
// WholeNumberIn reads them: no blank, sign or leading zero), the beginning of exactly one name,
// then the exact name and the beginning of one without regard to case. An empty text names no node.
// A text that begins several names fails with FitsSeveralNames and the line "TEXT fits A, B, ... :
// type more", which lists up to five of them; any other with NamesNoNode.
Result<int> NodeOfText(std::span<const std::string> names, std::string_view text);

// The same among the nodes 1 to NodeCount of the graph.
Result<int> NodeOfText(const Graph& graph, std::string_view text);
