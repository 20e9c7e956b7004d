#pragma once

#include <string>
#include <string_view>

#include "interchange/EdgeList.h"

// A GML graph, as graph libraries and editors write it: key-value pairs,
// lists in [ ], strings in double quotes with &...; entities, # comment
// lines. The nodes in the order given, each named by its nodename (which
// WriteGml gives a name that another node has), else its label, else its
// name, else its id; the edges as arcs, an arc each way when the graph is
// not "directed 1". An edge weighs the attribute that weight names, else
// as WeightAttribute chooses.
Result<EdgeList> ReadGml(std::string_view text, std::string_view label, std::string_view weight);

// The graph as GML that ReadGml, and the common GML readers, give back:
// "directed 1", the nodes numbered from 0 with their names as labels, the
// arcs with a weight. Labels are unique, as those readers want: a node whose
// name an earlier node has is labelled "name (2)" (or the first such number
// that is nobody's name) and carries its name as nodename.
Result<std::string> WriteGml(const EdgeList& graph, std::string_view title);
