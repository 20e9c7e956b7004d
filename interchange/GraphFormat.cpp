/*
 * Maps graph formats to names and file extensions, and sends a read or write to the matching
 * reader or writer. Text already in memory goes through ReadInFormat and then MergeArcs. A source
 * that is an edge list takes another path: chunks feed a record reader, which hands its records to
 * an edge reader, and the finished list meets the same MergeArcs. Failures come back as a Result,
 * without being printed here.
 */
#include "interchange/GraphFormat.h"

#include <array>
#include <utility>

#include "interchange/CsvReaders.h"
#include "interchange/DotReader.h"
#include "interchange/GraphWriters.h"
#include "interchange/JsonReader.h"
#include "interchange/TextFiles.h"

namespace {

// Both lookups below search this table, so a name and its format agree in either direction.
constexpr std::array<std::pair<GraphFormat, std::string_view>, 4> Names{{
    {GraphFormat::Csv, "csv"},
    {GraphFormat::Matrix, "matrix"},
    {GraphFormat::Dot, "dot"},
    {GraphFormat::Json, "json"},
}};

}  // namespace

// The match is exact and case-sensitive: "csv" is found, "CSV" gives nullopt.
std::optional<GraphFormat> FormatNamed(std::string_view name) {
  for (const auto& [format, text] : Names) {
    if (text == name) return format;
  }
  return std::nullopt;
}

std::string_view FormatName(GraphFormat format) {
  for (const auto& [each, text] : Names) {
    if (each == format) return text;
  }
  return {};
}

std::optional<GraphFormat> FormatOfFileName(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a directory. In "a.csv/data" the dot is at 1 and the
  // slash at 5, so there is no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) {
    return std::nullopt;
  }
  const std::string_view extension = path.substr(dot + 1);
  if (extension == "csv" || extension == "tsv") return GraphFormat::Csv;
  if (extension == "dot" || extension == "gv") return GraphFormat::Dot;
  if (extension == "json") return GraphFormat::Json;
  return std::nullopt;
}

namespace {

Result<EdgeList> ReadInFormat(GraphFormat format, std::string_view text, std::string_view label,
                              const CsvChoices& choices) {
  switch (format) {
    case GraphFormat::Csv:
      return ReadEdgeCsv(text, label, choices);
    case GraphFormat::Matrix:
      return ReadMatrixCsv(text, label, choices);
    case GraphFormat::Dot:
      return ReadDot(text, label);
    case GraphFormat::Json:
      return ReadJson(text, label);
  }
  return Failure{0, "no such format"};
}

}  // namespace

Result<EdgeList> ReadGraphText(GraphFormat format, std::string_view text, std::string_view label,
                               const CsvChoices& choices) {
  Result<EdgeList> read = ReadInFormat(format, text, label, choices);
  if (read) {
    // The merge changes the list in place; its own result is looked at only for a failure.
    if (auto merged = MergeArcs(*read, label); !merged) return merged.Error();
  }
  return read;
}

Result<EdgeList> ReadGraphSource(GraphFormat format, const std::string& path,
                                 std::string_view label, const CsvChoices& choices) {
  // The other formats need their whole text in memory before they are parsed.
  if (format != GraphFormat::Csv) {
    Result<std::string> text = ReadSourceText(path);
    if (!text) return text.Error();
    return ReadGraphText(format, *text, label, choices);
  }
  EdgeCsvReader edges(label, choices);
  // The callback holds edges by reference, so edges is declared first and outlives the record
  // reader.
  CsvRecordReader records(label, choices.Delimiter,
                          [&](const CsvRecord& record) { return edges.Take(record); });
  if (Result<void> read =
          ReadSourceChunks(path, [&](std::string_view chunk) { return records.Feed(chunk); });
      !read) {
    return read.Error();
  }
  // The records are finished before the edges, and the delimiter is asked for only after that.
  if (Result<void> done = records.Finish(); !done) return done.Error();
  Result<EdgeList> graph = edges.Finish(records.Delimiter());
  if (graph) {
    if (auto merged = MergeArcs(*graph, label); !merged) return merged.Error();
  }
  return graph;
}

Result<std::string> WriteGraphText(GraphFormat format, const EdgeList& graph,
                                   std::string_view title) {
  switch (format) {
    case GraphFormat::Csv:
      return WriteEdgeCsv(graph);
    case GraphFormat::Matrix:
      return WriteMatrixCsv(graph);
    case GraphFormat::Dot:
      return WriteDot(graph, title);
    case GraphFormat::Json:
      return WriteJson(graph);
  }
  return Failure{0, "no such format"};
}
