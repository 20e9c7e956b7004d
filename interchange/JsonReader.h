#pragma once

#include <string_view>

#include "interchange/EdgeList.h"

// Node-link JSON: {"nodes": [{"id": ..., "name"?: ...}, ...], "links" or
// "edges": [{"source": id, "target": id, "weight"?: number}, ...]}. Nodes
// are numbered in the order of the node list; a node's name is its "name",
// else its id. "directed": false makes each link two arcs.
Result<EdgeList> ReadJson(std::string_view text, std::string_view label);
