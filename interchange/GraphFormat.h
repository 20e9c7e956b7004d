#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/CsvReaders.h"
#include "interchange/EdgeList.h"

enum class GraphFormat { Csv, Matrix, Dot, Json, Gml, GraphMl, Adjlist };

// "csv", "matrix", "dot", "json", "gml", "graphml", "adjlist".
std::optional<GraphFormat> FormatNamed(std::string_view name);
std::string_view FormatName(GraphFormat format);

// "csv, matrix, dot, json, gml, graphml or adjlist", for messages; those
// that can be written when written.
std::string FormatList(bool written);

// Whether the converter writes the format (an adjacency list has no
// weights, so it is only read).
bool FormatIsWritten(GraphFormat format);

// The format a file name's extension stands for: .csv, .tsv, .edgelist or
// .edges, .dot or .gv, .json, .gml, .graphml, .adjlist. A matrix has no
// extension of its own.
std::optional<GraphFormat> FormatOfFileName(std::string_view path);

// The delimiter an extension stands for: tabs for .tsv, blanks for
// .edgelist and .edges.
std::optional<CsvDelimiter> DelimiterOfFileName(std::string_view path);

// The graph of a text in that format, its repeated arcs merged and its
// weights rounded to the 6-byte real; messages start with label. The CSV
// formats are read as choices say, and so is the weight attribute of GML
// and GraphML.
Result<EdgeList> ReadGraphText(GraphFormat format, std::string_view text, std::string_view label,
                               const CsvChoices& choices = {});

// The format a source is read in: the one --format gives, else the one
// its name tells. Its content has the last word (SniffFormat): a source
// that is plainly of another format is read in that one when nothing was
// given, and refused with a line that names it otherwise.
struct SourceFormat {
  std::optional<GraphFormat> Given;
  std::optional<GraphFormat> ByName;
};

// The failure code of a source whose format nothing tells: a usage error.
inline constexpr int UnknownFormatCode = 2;

// The graph of a source file, or of standard input for "-", as
// ReadGraphText reads its text; an edge list is read as it comes, never
// held whole. An edge list whose format was not given may turn out a
// matrix by its shape (EdgeCsvReader).
Result<EdgeList> ReadGraphSource(SourceFormat format, const std::string& path,
                                 std::string_view label, CsvChoices choices = {});

// The same of an edge-list file too large to hold, up to
// MaxKeptSourceBytes, its nodes and arcs handed to sink as they are read,
// its repeated arcs not added up; the reader's notes. A source whose content
// or --format makes it no edge list is refused as too large, and so is a
// table of a matrix's shape: it is read as an edge list.
Result<std::vector<std::string>> ReadEdgeSource(SourceFormat format, const std::string& path,
                                                std::string_view label, CsvChoices choices,
                                                EdgeSink& sink);

// The graph as a text of that format; title names it where the format
// has a place for that.
Result<std::string> WriteGraphText(GraphFormat format, const EdgeList& graph,
                                   std::string_view title);
