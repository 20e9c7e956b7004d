#include "interchange/CsvReaders.h"

#include <unordered_map>

#include "interchange/CsvRecords.h"
#include "interchange/WeightText.h"

namespace {

bool IsNumber(const std::string& field) { return ParseDecimal(field).has_value(); }

Failure EmptyName(std::string_view label, int line) {
  return FailureAt(label, {line, 0}, "a node name is empty");
}

}  // namespace

Result<EdgeList> ReadEdgeCsv(std::string_view text, std::string_view label) {
  auto records = ReadCsvRecords(text, label);
  if (!records) return records.Error();
  const std::vector<CsvRecord>& lines = *records;
  EdgeList graph;
  NameIndex index;
  const bool header =
      !lines.empty() && lines[0].Fields.size() == 3 && !IsNumber(lines[0].Fields[2]);
  if (header && lines.size() == 1) {
    return FailureAt(label, {lines[0].Line, 0},
                     "nothing but a header: a first line whose weight is no number "
                     "names the columns");
  }
  for (std::size_t r = header ? 1 : 0; r < lines.size(); ++r) {
    const CsvRecord& record = lines[r];
    const std::vector<std::string>& fields = record.Fields;
    if (fields.size() > 3) {
      return FailureAt(
          label, {record.Line, 0},
          std::to_string(fields.size()) + " fields; a line holds source,target[,weight]");
    }
    for (std::size_t i = 0; i < fields.size() && i < 2; ++i) {
      if (fields[i].empty()) return EmptyName(label, record.Line);
    }
    const int from = NodeNamed(graph, index, fields[0]);
    if (fields.size() == 1) continue;
    const int to = NodeNamed(graph, index, fields[1]);
    double weight = 1;
    if (fields.size() == 3 && fields[2].find_first_not_of(" \t") != std::string::npos) {
      const std::string problem = WeightTextProblem(fields[2], weight);
      if (!problem.empty()) return FailureAt(label, {record.Line, 0}, problem);
    }
    graph.Arcs.push_back({from, to, weight, {record.Line, 0}});
  }
  return graph;
}

Result<EdgeList> ReadMatrixCsv(std::string_view text, std::string_view label) {
  auto records = ReadCsvRecords(text, label);
  if (!records) return records.Error();
  const std::vector<CsvRecord>& rows = *records;
  EdgeList graph;
  if (rows.empty()) return graph;
  NameIndex index;
  const CsvRecord& head = rows.front();
  for (std::size_t column = 1; column < head.Fields.size(); ++column) {
    const std::string& name = head.Fields[column];
    if (name.empty()) return EmptyName(label, head.Line);
    if (index.Nodes.contains(name)) {
      return FailureAt(label, {head.Line, 0},
                       "node " + QuotedName(name) + " appears twice in the first row");
    }
    NodeNamed(graph, index, name);
  }
  // The line of each node's row, so that a second row of it is refused.
  std::unordered_map<int, int> rowLines;
  for (std::size_t r = 1; r < rows.size(); ++r) {
    const CsvRecord& row = rows[r];
    const SourcePlace place{row.Line, 0};
    if (row.Fields.empty()) continue;
    const auto node = index.Nodes.find(row.Fields[0]);
    if (node == index.Nodes.end()) {
      return FailureAt(label, place,
                       "unknown node " + QuotedName(row.Fields[0]) +
                           ": every row's node must be named in the first row");
    }
    const auto [earlier, added] = rowLines.try_emplace(node->second, row.Line);
    if (!added) {
      return FailureAt(label, place,
                       "a second row for node " + QuotedName(row.Fields[0]) +
                           " (the first is on line " + std::to_string(earlier->second) + ")");
    }
    if (row.Fields.size() > head.Fields.size()) {
      return FailureAt(label, place,
                       std::to_string(row.Fields.size()) + " cells, more than the " +
                           std::to_string(head.Fields.size()) + " of the first row");
    }
    for (std::size_t column = 1; column < row.Fields.size(); ++column) {
      const std::string& cell = row.Fields[column];
      if (cell.find_first_not_of(" \t") == std::string::npos) continue;
      double weight = 0;
      const std::string problem = WeightTextProblem(cell, weight);
      if (!problem.empty()) {
        return FailureAt(label, place,
                         problem + " (column of " + QuotedName(head.Fields[column]) + ")");
      }
      graph.Arcs.push_back({node->second, static_cast<int>(column) - 1, weight, place});
    }
  }
  return graph;
}
