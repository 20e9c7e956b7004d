#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "interchange/EdgeList.h"

// An attribute that a file gives its edges, in the order first seen, and
// whether every value it was given is a number.
struct EdgeAttribute {
  std::string Name;
  bool Numeric = true;
};

// The attribute that the arcs weigh: the one wanted (--weight) when it is
// given, else "weight", else the first numeric one, which a note in graph
// says; empty when there is none and every arc weighs 1. A wanted one that
// no edge has is a failure.
Result<std::string> WeightAttribute(const std::vector<EdgeAttribute>& seen, std::string_view wanted,
                                    std::string_view label, EdgeList& graph);

// Adds the attribute to seen, or marks it not numeric.
void SeeAttribute(std::vector<EdgeAttribute>& seen, std::string_view name, bool numeric);
