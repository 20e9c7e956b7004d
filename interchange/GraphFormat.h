#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "interchange/CsvReaders.h"
#include "interchange/EdgeList.h"

enum class GraphFormat { Csv, Matrix, Dot, Json };

// "csv", "matrix", "dot", "json".
std::optional<GraphFormat> FormatNamed(std::string_view name);
std::string_view FormatName(GraphFormat format);

// The format a file name's extension stands for: .csv or .tsv, .dot or
// .gv, .json. A matrix has no extension of its own.
std::optional<GraphFormat> FormatOfFileName(std::string_view path);

// The graph of a text in that format, its repeated arcs merged and its
// weights rounded to the 6-byte real; messages start with label. The CSV
// formats are read as choices say.
Result<EdgeList> ReadGraphText(GraphFormat format, std::string_view text, std::string_view label,
                               const CsvChoices& choices = {});

// The graph of a source file, or of standard input for "-", as
// ReadGraphText reads its text; an edge list is read as it comes, never
// held whole.
Result<EdgeList> ReadGraphSource(GraphFormat format, const std::string& path,
                                 std::string_view label, const CsvChoices& choices = {});

// The graph as a text of that format; title names it where the format
// has a place for that.
Result<std::string> WriteGraphText(GraphFormat format, const EdgeList& graph,
                                   std::string_view title);
