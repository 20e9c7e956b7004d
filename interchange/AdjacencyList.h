#pragma once

#include <string_view>

#include "interchange/EdgeList.h"

// An adjacency list as graph libraries write it: a line "a b c d" holds
// the arcs a -> b, a -> c and a -> d, each of weight 1 (an arc each way
// when undirected); a line of one name adds that node. Names are
// separated by blanks; # starts a comment that runs to the end of the line.
Result<EdgeList> ReadAdjacencyList(std::string_view text, std::string_view label, bool undirected);
