#pragma once

#include <string_view>

#include "interchange/EdgeList.h"

// An edge list: one source,target[,weight] per line, the weight 1 when it
// is left out. A line with only a name adds that node without an arc. A
// first line whose weight field is no number is a header.
Result<EdgeList> ReadEdgeCsv(std::string_view text, std::string_view label);

// A weight matrix: the first row names the nodes (after a corner cell),
// every other row starts with a node's name and holds the weights of its
// arcs to the nodes of the first row; an empty cell is 0.
Result<EdgeList> ReadMatrixCsv(std::string_view text, std::string_view label);
