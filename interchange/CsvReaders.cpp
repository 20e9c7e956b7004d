/*
 * Builds a graph from CSV records, either as a list of arcs or as a weight matrix. The edge reader
 * works record by record: the first one settles whether there is a header and which columns count,
 * and each data row then adds its nodes and at most one arc each way. The matrix reader gathers
 * all rows first, because the first row fixes the nodes that the others refer to. Both turn names
 * into node numbers through a NameIndex and stop at the first failure, which carries the label and
 * line.
 */
#include "interchange/CsvReaders.h"

#include <algorithm>
#include <array>
#include <span>
#include <unordered_map>

#include "interchange/WeightText.h"
#include "platform/system/Numbers.h"

namespace {

bool IsNumber(const std::string& field) { return ParseDecimal(field).has_value(); }

bool IsBlankField(std::string_view field) {
  return field.find_first_not_of(" \t") == std::string_view::npos;
}

Failure EmptyName(std::string_view label, int line) {
  return FailureAt(label, {line, 0}, "a node name is empty");
}

// Changes ASCII letters only, whatever the locale, so the bytes of accented UTF-8 letters stay as
// they are.
std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

// The header's column of one of these names, in any case; -1 when none.
int ColumnNamed(const std::vector<std::string>& header, std::span<const std::string_view> names) {
  // The header's order decides, not the order of the names: for the source, a header to,src,from
  // gives 1, the column of src.
  for (std::size_t i = 0; i < header.size(); ++i) {
    const std::string name = Lowered(header[i]);
    for (const std::string_view wanted : names) {
      if (name == wanted) return static_cast<int>(i);
    }
  }
  return -1;
}

constexpr std::array<std::string_view, 4> SourceNames{"source", "from", "src", "u"};
constexpr std::array<std::string_view, 4> TargetNames{"target", "to", "dst", "v"};
constexpr std::array<std::string_view, 1> WeightNames{"weight"};

// A column that an option gives as a number from 1, or -1.
int NumberedColumn(const std::string& selector) {
  // Turns the user's count from 1 into an index from 0: "3" gives 2. A number outside the range
  // gives -1 and is then treated as a name.
  const std::optional<int> number = WholeNumberIn(selector, 1, 1 << 20);
  return number ? *number - 1 : -1;
}

// A column that an option names, by number or, in a header, by its name
// (exactly, else in any case); -1 when it names none.
int ChosenColumn(const std::string& selector, const std::vector<std::string>* header) {
  if (const int numbered = NumberedColumn(selector); numbered >= 0) return numbered;
  if (!header) return -1;
  // The exact spelling goes first so that a header holding both Weight and weight lets the user
  // pick either one.
  const auto exact = std::find(header->begin(), header->end(), selector);
  if (exact != header->end()) return static_cast<int>(exact - header->begin());
  const std::string lowered = Lowered(selector);
  // The array holds a view of lowered, so that string must live until ColumnNamed returns.
  const std::array<std::string_view, 1> names{lowered};
  return ColumnNamed(*header, names);
}

std::string_view DelimiterWords(CsvDelimiter delimiter) {
  switch (delimiter) {
    case CsvDelimiter::Semicolon:
      return "semicolons";
    case CsvDelimiter::Tab:
      return "tabs";
    case CsvDelimiter::Blanks:
      return "blanks";
    case CsvDelimiter::Comma:
      break;
  }
  return "commas";
}

// Another delimiter's byte in a field that stands alone on its line: the
// line would be taken whole as one name.
std::optional<char> ForeignDelimiter(const CsvRecord& record) {
  // Quotes anywhere in the record show that the byte was meant as part of the name, so such a
  // record passes.
  if (record.Fields.size() != 1 || record.Quoted) return std::nullopt;
  for (const char c : {',', ';', '\t'}) {
    if (record.Fields[0].find(c) != std::string::npos) return c;
  }
  return std::nullopt;
}

}  // namespace

std::string GuessedDelimiterNote(std::string_view label, CsvDelimiter delimiter) {
  if (delimiter == CsvDelimiter::Comma) return {};
  return MessageAt(label, {},
                   "the first line has no comma; its fields are read as separated by " +
                       std::string(DelimiterWords(delimiter)) + " (--delimiter chooses otherwise)");
}

EdgeCsvReader::EdgeCsvReader(std::string_view label, CsvChoices choices)
    : label_(label), choices_(std::move(choices)) {}

// Records must arrive in text order, since the first one fixes header_ and the columns for the
// rest. A first record that is no header goes on to TakeRow, so its data is not lost.
Result<void> EdgeCsvReader::Take(const CsvRecord& record) {
  if (first_) {
    first_ = false;
    const std::vector<std::string>& fields = record.Fields;
    // One number or blank field is enough to make the line data: a,b,2 is an arc, not a header.
    const bool words = std::none_of(fields.begin(), fields.end(), [](const std::string& field) {
      return IsBlankField(field) || IsNumber(field);
    });
    // Tells whether a choice is a name that this line holds. A choice by number does not count, as
    // it fits a line of data just as well.
    const auto names = [&](const std::string& selector) {
      return !selector.empty() && NumberedColumn(selector) < 0 &&
             ChosenColumn(selector, &fields) >= 0;
    };
    // Words alone do not make a header: a,b is an arc between two nodes, while a,b,c is a header
    // because it has three fields.
    header_ = words &&
              ((ColumnNamed(fields, SourceNames) >= 0 && ColumnNamed(fields, TargetNames) >= 0) ||
               fields.size() == 3 || names(choices_.Source) || names(choices_.Target) ||
               names(choices_.Weight));
    if (header_) return TakeHeader(record);
    // A column name cannot be resolved without a header. Failing here keeps the -1 of
    // NumberedColumn from reaching source_ or target_, which TakeRow uses as indexes.
    for (const std::string* selector : {&choices_.Source, &choices_.Target, &choices_.Weight}) {
      if (!selector->empty() && NumberedColumn(*selector) < 0) {
        return FailureAt(label_, {record.Line, 0},
                         "no header names a column " + ShownText(*selector) +
                             "; the first line is data, so give columns by number");
      }
    }
    if (!choices_.Source.empty()) source_ = NumberedColumn(choices_.Source);
    if (!choices_.Target.empty()) target_ = NumberedColumn(choices_.Target);
    if (!choices_.Weight.empty()) weight_ = NumberedColumn(choices_.Weight);
    // A single choice is enough to lift the limit of three fields in TakeRow.
    chosen_ = !choices_.Source.empty() || !choices_.Target.empty() || !choices_.Weight.empty();
  }
  return TakeRow(record);
}

Result<void> EdgeCsvReader::TakeHeader(const CsvRecord& record) {
  const std::vector<std::string>& fields = record.Fields;
  headerLine_ = record.Line;
  chosen_ = true;
  const bool threeUnnamed = fields.size() == 3;
  // Clears the defaults 0, 1 and 2, so that -1 afterwards means that the header gave no such
  // column.
  source_ = target_ = weight_ = -1;
  // Column refers to the reader's own member, so a pick writes straight into source_, target_ or
  // weight_. The order of the picks matters, because the fallback by position looks at what the
  // earlier ones have taken.
  struct Pick {
    const std::string& Selector;
    std::span<const std::string_view> Names;
    int Unnamed;
    int& Column;
    const char* Role;
  };
  for (const Pick& pick : std::array<Pick, 3>{{
           {choices_.Source, SourceNames, 0, source_, "source"},
           {choices_.Target, TargetNames, 1, target_, "target"},
           {choices_.Weight, WeightNames, 2, weight_, "weight"},
       }}) {
    if (!pick.Selector.empty()) {
      pick.Column = ChosenColumn(pick.Selector, &fields);
      // A choice that matches nothing is an error even for the weight; it does not fall back on
      // the usual names.
      if (pick.Column < 0) {
        return FailureAt(
            label_, {record.Line, 0},
            "the header has no column " + ShownText(pick.Selector) + " for the " + pick.Role);
      }
      continue;
    }
    pick.Column = ColumnNamed(fields, pick.Names);
    // A header of three fields keeps the columns' order for those its
    // names do not give (from,to,traffic).
    if (pick.Column < 0 && threeUnnamed && pick.Unnamed != source_ && pick.Unnamed != target_) {
      // In from,to,traffic the weight finds no name and takes its place 2. In a,source,b the
      // source is 1, so the target's place 1 is taken, target_ stays -1 and the check below
      // refuses the header.
      pick.Column = pick.Unnamed;
    }
  }
  // A missing weight column is no error: TakeRow then gives every arc the weight 1.
  if (source_ < 0 || target_ < 0) {
    return FailureAt(label_, {record.Line, 0},
                     "the header names no " + std::string(source_ < 0 ? "source" : "target") +
                         " column; give --source and --target");
  }
  return {};
}

Result<void> EdgeCsvReader::TakeRow(const CsvRecord& record) {
  const std::vector<std::string>& fields = record.Fields;
  const int count = static_cast<int>(fields.size());
  if (!chosen_ && count > 3) {
    return FailureAt(label_, {record.Line, 0},
                     std::to_string(count) + " fields; a line holds source,target[,weight]");
  }
  // This must come before any node is added: a;b read with commas would otherwise become one node
  // of that name.
  if (const std::optional<char> other = ForeignDelimiter(record)) {
    const std::string name = *other == '\t' ? "tab" : std::string(1, *other);
    return FailureAt(label_, {record.Line, 0},
                     ShownText(fields[0]) + " would be one node's name, but it holds a " +
                         (*other == '\t' ? "tab" : "'" + name + "'") + ": give --delimiter " +
                         (*other == '\t' ? "tab" : "'" + name + "'") +
                         " for such a list, or quote the name");
  }
  if (source_ >= count) {
    return FailureAt(
        label_, {record.Line, 0},
        std::to_string(count) + " fields; the source is field " + std::to_string(source_ + 1));
  }
  // Lets Finish tell a header followed by data from a header alone.
  rows_ = true;
  if (fields[static_cast<std::size_t>(source_)].empty()) return EmptyName(label_, record.Line);
  const int from = NodeNamed(graph_, index_, fields[static_cast<std::size_t>(source_)]);
  // The source is in the graph by now, so a line holding just a adds that node. The line a, with
  // its comma has a second, empty field and fails below instead.
  if (target_ >= count) return {};
  if (fields[static_cast<std::size_t>(target_)].empty()) return EmptyName(label_, record.Line);
  const int to = NodeNamed(graph_, index_, fields[static_cast<std::size_t>(target_)]);
  // The weight stays 1 when there is no weight column, the line is too short or the field is
  // blank. A written 0 is kept as an arc here, unlike in a matrix.
  double weight = 1;
  if (weight_ >= 0 && weight_ < count && !IsBlankField(fields[static_cast<std::size_t>(weight_)])) {
    const std::string problem =
        WeightTextProblem(fields[static_cast<std::size_t>(weight_)], weight);
    if (!problem.empty()) return FailureAt(label_, {record.Line, 0}, problem);
  }
  graph_.Arcs.push_back({from, to, weight, {record.Line, 0}});
  // With Undirected, a,b,2 gives an arc of weight 2 each way, but a,a,2 gives just one, since the
  // reverse of a loop is the same arc.
  if (choices_.Undirected && from != to)
    graph_.Arcs.push_back({to, from, weight, {record.Line, 0}});
  return {};
}

// Moves the graph out, so call it once, after the last record. A text without records gives an
// empty graph, not a failure.
Result<EdgeList> EdgeCsvReader::Finish(std::optional<CsvDelimiter> delimiter) {
  if (header_ && !rows_) {
    return FailureAt(label_, {headerLine_, 0},
                     "nothing but a header: the first line names the columns");
  }
  if (!choices_.Delimiter && delimiter) {
    if (std::string note = GuessedDelimiterNote(label_, *delimiter); !note.empty()) {
      // Goes to the front so that it precedes the notes already in the graph.
      graph_.Notes.insert(graph_.Notes.begin(), std::move(note));
    }
  }
  return std::move(graph_);
}

Result<EdgeList> ReadEdgeCsv(std::string_view text, std::string_view label,
                             const CsvChoices& choices) {
  EdgeCsvReader edges(label, choices);
  CsvRecordReader records(label, choices.Delimiter,
                          [&](const CsvRecord& record) { return edges.Take(record); });
  if (Result<void> fed = records.Feed(text); !fed) return fed.Error();
  // The last line may lack a line break and is then parsed only here, so this must precede the
  // Finish of edges.
  if (Result<void> done = records.Finish(); !done) return done.Error();
  return edges.Finish(records.Delimiter());
}

Result<EdgeList> ReadMatrixCsv(std::string_view text, std::string_view label,
                               const CsvChoices& choices) {
  std::vector<CsvRecord> rows;
  CsvRecordReader reader(label, choices.Delimiter, [&](const CsvRecord& record) -> Result<void> {
    rows.push_back(record);
    return {};
  });
  if (Result<void> fed = reader.Feed(text); !fed) return fed.Error();
  if (Result<void> done = reader.Finish(); !done) return done.Error();
  EdgeList graph;
  if (rows.empty()) return graph;
  const CsvRecord& head = rows.front();
  const bool allNumbers = std::all_of(head.Fields.begin(), head.Fields.end(),
                                      [](const std::string& cell) { return IsNumber(cell); });
  // The caller's choice overrides the guess, which is needed when the nodes' names are themselves
  // numbers.
  const bool named = choices.NamesInFirstRow.value_or(!allNumbers);
  if (!choices.Delimiter && reader.Delimiter()) {
    if (std::string note = GuessedDelimiterNote(label, *reader.Delimiter()); !note.empty()) {
      graph.Notes.push_back(std::move(note));
    }
  }
  NameIndex index;
  // The line of each node's row, so that a second row of it is refused.
  std::unordered_map<int, int> rowLines;
  // Counts the name column too, so that further down column c stands for node c - 1 with or
  // without names.
  std::size_t columns = head.Fields.size();
  std::size_t first = 0;
  if (named) {
    // Column 0 is the corner cell and is ignored. Refusing empty and repeated names makes each
    // further column add one node, which keeps node numbers and columns in step.
    for (std::size_t column = 1; column < head.Fields.size(); ++column) {
      const std::string& name = head.Fields[column];
      if (name.empty()) return EmptyName(label, head.Line);
      if (index.Find(graph, name) >= 0) {
        return FailureAt(label, {head.Line, 0},
                         "node " + QuotedName(name) + " appears twice in the first row");
      }
      NodeNamed(graph, index, name);
    }
    first = 1;
  } else {
    for (std::size_t node = 1; node <= columns; ++node) graph.Names.push_back(std::to_string(node));
    // Fewer rows than columns are accepted, and the nodes without a row have no outgoing arcs.
    // With 2 columns, a third row is refused at rows[2].
    if (rows.size() > columns) {
      return FailureAt(label, {rows[columns].Line, 0},
                       "row " + std::to_string(columns + 1) + " of a matrix of " +
                           std::to_string(columns) + " columns without names");
    }
    // Adds the name column that the text lacks, after the loop and the check that need the true
    // width. For rows 0,3 and 4,0 it becomes 3; the cell 3 is then column 2 of row 0 and gives an
    // arc from node 0 to node 1.
    ++columns;
  }
  for (std::size_t r = first; r < rows.size(); ++r) {
    const CsvRecord& row = rows[r];
    const SourcePlace place{row.Line, 0};
    if (row.Fields.empty()) continue;
    // Without names the position of the row is its node. With names the lookup replaces it, so
    // rows may come in any order.
    int node = static_cast<int>(r);
    std::vector<std::string> cells;
    if (named) {
      node = index.Find(graph, row.Fields[0]);
      if (node < 0) {
        return FailureAt(label, place,
                         "unknown node " + QuotedName(row.Fields[0]) +
                             ": every row's node must be named in the first row");
      }
      // try_emplace leaves an existing entry alone, so earlier still holds the first row's line
      // for the message.
      const auto [earlier, added] = rowLines.try_emplace(node, row.Line);
      if (!added) {
        return FailureAt(label, place,
                         "a second row for node " + QuotedName(row.Fields[0]) +
                             " (the first is on line " + std::to_string(earlier->second) + ")");
      }
    }
    // Without names every cell is a weight: the row's own cells count from
    // column 1 as those after a name do.
    const std::size_t size = row.Fields.size() + (named ? 0 : 1);
    if (size > columns) {
      return FailureAt(label, place,
                       std::to_string(row.Fields.size()) + " cells, more than the " +
                           std::to_string(head.Fields.size()) + " of the first row");
    }
    // A row shorter than the first is accepted; its missing cells give no arcs.
    for (std::size_t column = 1; column < size; ++column) {
      const std::string& cell = row.Fields[named ? column : column - 1];
      if (IsBlankField(cell)) continue;
      double weight = 0;
      const std::string problem = WeightTextProblem(cell, weight);
      if (!problem.empty()) {
        return FailureAt(label, place,
                         problem + " (column of " + QuotedName(graph.Names[column - 1]) + ")");
      }
      // A 0 in a matrix is no arc, as an empty cell.
      if (weight != 0) {
        graph.Arcs.push_back({node, static_cast<int>(column) - 1, weight, place});
      }
    }
  }
  return graph;
}
