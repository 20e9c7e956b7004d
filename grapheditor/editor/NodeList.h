#pragma once

#include <functional>

#include "grapheditor/graph/Graph.h"
#include "platform/console/Console.h"

// Lists longer than this are shown in pages of this many entries.
inline constexpr int PageLength = 20;

// Calls writeEntry for the entries 1 to NodeCount: all at once below 20
// nodes, else in pages of 20, the last one shorter when the count is not a
// multiple of 20, each page begun with startPage and followed by a key wait.
void ListInPages(const Graph& graph, Console& console,
                 const std::function<void(int page)>& startPage,
                 const std::function<void(int entry)>& writeEntry);

// The numbered list of the nodes, "1-   Paris", one line per node, paged as
// above.
void ListNodes(const Graph& graph, Console& console);
