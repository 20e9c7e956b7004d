#pragma once

#include <string_view>
#include <variant>

#include "interchange/EdgeList.h"

// A Graphviz graph. Nodes are numbered in the order they first appear; a
// node's name is its label, else its id. An edge weighs its "weight"
// attribute, else its label when that is a number, else 1. An undirected
// graph gives an arc each way for every edge.
std::variant<EdgeList, Failure> ReadDot(std::string_view text, std::string_view label);

// The line on which an attribute is given that value, for messages about
// it: the library does not keep where it read things. 0 when not found.
int DotAttributeLine(std::string_view text, std::string_view attribute, std::string_view value);
