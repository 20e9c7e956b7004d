#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "interchange/EdgeList.h"

enum class GraphFormat { Csv, Matrix, Dot, Json };

// "csv", "matrix", "dot", "json".
std::optional<GraphFormat> FormatNamed(std::string_view name);
std::string_view FormatName(GraphFormat format);

// The format a file name's extension stands for: .csv, .dot or .gv, .json.
// A matrix has no extension of its own.
std::optional<GraphFormat> FormatOfFileName(std::string_view path);

// The graph of a text in that format, its repeated arcs merged and its
// weights rounded to the 6-byte real; messages start with label.
Result<EdgeList> ReadGraphText(GraphFormat format, std::string_view text, std::string_view label);

// The graph as a text of that format; title names it where the format
// has a place for that.
Result<std::string> WriteGraphText(GraphFormat format, const EdgeList& graph,
                                   std::string_view title);
