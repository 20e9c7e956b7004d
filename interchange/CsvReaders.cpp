/*
 * Turns CSV records into an edge list, from rows of source, target and weight or from a weight
 * matrix. EdgeCsvReader takes records one at a time: the first one settles the header and the
 * columns, or starts a run of held records that may be a matrix. Held records go through Take
 * again as edge rows once one does not fit; if they are square at the end, Finish reads them with
 * ReadMatrixRecords, which ReadMatrixCsv uses too. Finish comes once, after the last record, as it
 * moves the graph out.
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

// An empty field counts as blank too.
bool IsBlankField(std::string_view field) {
  return field.find_first_not_of(" \t") == std::string_view::npos;
}

Failure EmptyName(std::string_view label, int line) {
  return FailureAt(label, {line, 0}, "a node name is empty");
}

// Changes ASCII letters only; the bytes of other UTF-8 characters pass unchanged.
std::string Lowered(std::string_view text) {
  std::string lowered(text);
  for (char& c : lowered) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lowered;
}

// The header's column of one of these names, in any case; -1 when none.
int ColumnNamed(const std::vector<std::string>& header, std::span<const std::string_view> names) {
  // The leftmost matching column wins, whatever the order of the wanted names: the header
  // "u,source" gives 0 for the source.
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
  // Options count from 1 and the fields from 0, so "3" gives 2.
  const std::optional<int> number = WholeNumberIn(selector, 1, 1 << 20);
  return number ? *number - 1 : -1;
}

// A column that an option names, by number or, in a header, by its name
// (exactly, else in any case); -1 when it names none.
int ChosenColumn(const std::string& selector, const std::vector<std::string>* header) {
  // A number is a position even under a header: "2" means the second column, also when another
  // column is titled 2.
  if (const int numbered = NumberedColumn(selector); numbered >= 0) return numbered;
  if (!header) return -1;
  const auto exact = std::find(header->begin(), header->end(), selector);
  if (exact != header->end()) return static_cast<int>(exact - header->begin());
  const std::string lowered = Lowered(selector);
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
  // Quotes show that the delimiter is meant as part of the name.
  if (record.Fields.size() != 1 || record.Quoted) return std::nullopt;
  for (const char c : {',', ';', '\t'}) {
    if (record.Fields[0].find(c) != std::string::npos) return c;
  }
  return std::nullopt;
}

// A Python literal at the start of text: a quoted string (its body) or a
// bare word up to a comma, colon or brace; the rest after it.
std::optional<std::string> PythonLiteral(std::string_view& text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return std::nullopt;
  text.remove_prefix(start);
  if (text.front() == '\'' || text.front() == '"') {
    // The body ends at the next quote of the same kind, so the other kind may stand inside it, as
    // in "it's".
    const std::size_t close = text.find(text.front(), 1);
    if (close == std::string_view::npos) return std::nullopt;
    std::string body(text.substr(1, close - 1));
    text.remove_prefix(close + 1);
    return body;
  }
  const std::size_t end = std::min(text.find_first_of(",:}"), text.size());
  std::string word(text.substr(0, end));
  while (!word.empty() && word.back() == ' ') word.pop_back();
  text.remove_prefix(end);
  // A missing value, as in {'weight': }, ends here and makes the dictionary bad.
  if (word.empty()) return std::nullopt;
  return word;
}

// Whether text starts with c, after blanks; takes them and c.
bool TakeByte(std::string_view& text, char c) {
  // On a mismatch text stays as it was, so the caller can try another byte at the same place.
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos || text[start] != c) return false;
  text.remove_prefix(start + 1);
  return true;
}

// The value of key in a dictionary of edge attributes as Python prints
// one ({'weight': 4, 'color': 'red'}), nullopt when it has no such key.
Result<std::optional<std::string>> DictionaryValue(std::string_view text, const std::string& key) {
  // The message is built first because the parse below eats text from the front, and it should
  // show the whole of it.
  const std::string shown = ShownText(text);
  const Failure bad{0, shown + " is not a dictionary of the edge's attributes, {'weight': 4}"};
  if (!TakeByte(text, '{')) return bad;
  std::optional<std::string> found;
  if (TakeByte(text, '}')) return found;
  for (;;) {
    const std::optional<std::string> name = PythonLiteral(text);
    if (!name || !TakeByte(text, ':')) return bad;
    const std::optional<std::string> value = PythonLiteral(text);
    if (!value) return bad;
    // A key given twice keeps its last value, as in Python.
    if (*name == key) found = *value;
    if (TakeByte(text, '}')) break;
    // After a comma another key must follow: in {'a': 1,} the next PythonLiteral finds an empty
    // word and the text is refused.
    if (!TakeByte(text, ',')) return bad;
  }
  if (text.find_first_not_of(' ') != std::string_view::npos) return bad;
  return found;
}

}  // namespace

std::string GuessedDelimiterNote(std::string_view label, CsvDelimiter delimiter) {
  // Commas are what a reader of the file expects, so they need no note.
  if (delimiter == CsvDelimiter::Comma) return {};
  return MessageAt(label, {},
                   "the first line has no comma; its fields are read as separated by " +
                       std::string(DelimiterWords(delimiter)) + " (--delimiter chooses otherwise)");
}

EdgeCsvReader::EdgeCsvReader(std::string_view label, CsvChoices choices, EdgeSink* sink)
    : label_(label), choices_(std::move(choices)), sink_(sink) {}

// Gives a node without arcs to the sink, or enters it in graph_ when there is no sink.
Result<void> EdgeCsvReader::Node(std::string_view name) {
  if (sink_) return sink_->Node(name);
  NodeNamed(graph_, index_, name);
  return {};
}

Result<void> EdgeCsvReader::Add(std::string_view source, std::string_view target, double weight,
                                int line) {
  // A loop is one arc, also in an undirected list.
  const bool both = choices_.Undirected && source != target;
  // With a sink the names go on as text and graph_ gets neither nodes nor arcs, so a long list
  // need not be held here.
  if (sink_) {
    if (Result<void> added = sink_->Add(source, target, weight, line); !added) return added;
    return both ? sink_->Add(target, source, weight, line) : Result<void>{};
  }
  const int from = NodeNamed(graph_, index_, source);
  const int to = NodeNamed(graph_, index_, target);
  graph_.Arcs.push_back({from, to, weight, {line, 0}});
  if (both) graph_.Arcs.push_back({to, from, weight, {line, 0}});
  return {};
}

Result<void> EdgeCsvReader::Take(const CsvRecord& record) {
  // Must be tested before first_, which is already false while records are held.
  if (holding_) return Hold(record);
  if (first_) {
    first_ = false;
    // Whether the text is a matrix shows only with later rows, so the record is kept and nothing
    // is read from it yet.
    if (MayBeMatrix(record)) {
      holding_ = true;
      // MayBeMatrix lets through two forms, an empty corner before names or numbers alone, so the
      // first field tells which it is.
      namedMatrix_ = !IsNumber(record.Fields[0]);
      held_.push_back(record);
      return {};
    }
    return TakeFirst(record);
  }
  return TakeRow(record);
}

bool EdgeCsvReader::MayBeMatrix(const CsvRecord& record) const {
  // A chosen source, target or weight column means that the text is an edge list.
  if (!choices_.GuessShape || notMatrix_ || !choices_.Source.empty() || !choices_.Target.empty() ||
      !choices_.Weight.empty()) {
    return false;
  }
  const std::vector<std::string>& fields = record.Fields;
  // An empty corner followed by names, as in ",a,b", heads a matrix with names.
  if (fields.size() >= 2 && fields[0].empty()) {
    return std::none_of(fields.begin() + 1, fields.end(), IsBlankField);
  }
  // Three numbers could just as well be source, target and weight, so a matrix without names is
  // guessed from four columns on.
  return fields.size() >= 4 && std::all_of(fields.begin(), fields.end(), IsNumber);
}

Result<void> EdgeCsvReader::Hold(const CsvRecord& record) {
  // The record is kept before it is tested, so that Replay takes it as well when it does not fit.
  held_.push_back(record);
  const std::size_t width = held_.front().Fields.size();
  const std::size_t rows = held_.size() - (namedMatrix_ ? 1 : 0);
  const std::vector<std::string>& fields = record.Fields;
  // The row of names does not count: ",a,b,c" has width 4 and allows 3 rows, while "0,1,2,3"
  // allows 4, itself included.
  bool fits = fields.size() == width && rows <= (namedMatrix_ ? width - 1 : width);
  for (std::size_t i = namedMatrix_ ? 1 : 0; fits && i < fields.size(); ++i) {
    // Blank cells fit, as ReadMatrixRecords reads them as no arc.
    fits = IsBlankField(fields[i]) || IsNumber(fields[i]);
  }
  if (!fits) return Replay();
  return {};
}

// Takes the held records again as an edge list, in their old order; they carry their own line
// numbers, so messages still point to the right place.
Result<void> EdgeCsvReader::Replay() {
  holding_ = false;
  // Without this MayBeMatrix would accept the first record again and the same records would be
  // held and replayed without end.
  notMatrix_ = true;
  // Sends the first held record through TakeFirst, which has not seen it yet.
  first_ = true;
  const std::vector<CsvRecord> records = std::move(held_);
  held_.clear();
  for (const CsvRecord& record : records) {
    if (Result<void> taken = Take(record); !taken) return taken;
  }
  return {};
}

// Reads the held records as a matrix into a list of its own; graph_ and the sink take no part in
// it.
Result<EdgeList> EdgeCsvReader::FinishMatrix(std::optional<CsvDelimiter> delimiter) {
  CsvChoices matrix = choices_;
  // Passes on the form that Hold tested the rows against, so that it is not worked out a second
  // time.
  matrix.NamesInFirstRow = namedMatrix_;
  Result<EdgeList> graph = ReadMatrixRecords(held_, label_, matrix, delimiter);
  if (!graph) return graph;
  graph->ReadAsMatrix = true;
  const std::string count = std::to_string(graph->Names.size());
  graph->Notes.push_back(MessageAt(label_, {},
                                   "read as a weight matrix of " + count + " nodes, as its " +
                                       count + " rows hold " + count + " numbers each" +
                                       (namedMatrix_ ? " after a name" : "") +
                                       " (--format csv reads it as an edge list)"));
  return graph;
}

Result<void> EdgeCsvReader::TakeFirst(const CsvRecord& record) {
  const std::vector<std::string>& fields = record.Fields;
  // A third field such as {'weight': 4} marks a list whose edges carry attribute dictionaries.
  dictionary_ = fields.size() >= 3 && fields[2].starts_with('{');
  // An empty first title before filled ones, as in ",source,target", is the mark of a column of
  // row numbers.
  rowNumbers_ = !dictionary_ && fields.size() >= 3 && fields[0].empty() &&
                std::none_of(fields.begin() + 1, fields.end(), IsBlankField);
  const auto named = fields.begin() + (rowNumbers_ ? 1 : 0);
  // One number or blank among the titles makes the line data.
  const bool words = std::none_of(named, fields.end(), [](const std::string& field) {
    return IsBlankField(field) || IsNumber(field);
  });
  // An option that gives a name found in this line shows that it is a header; one that gives a
  // number says nothing about that.
  const auto names = [&](const std::string& selector) {
    return !selector.empty() && NumberedColumn(selector) < 0 &&
           ChosenColumn(selector, &fields) >= 0;
  };
  // Words alone do not make a header: "alice,bob" is an arc, "from,to" is a header. Three words
  // are one as well, since in data the third would have to be a weight.
  header_ = !dictionary_ && words &&
            ((ColumnNamed(fields, SourceNames) >= 0 && ColumnNamed(fields, TargetNames) >= 0) ||
             fields.end() - named == 3 || names(choices_.Source) || names(choices_.Target) ||
             names(choices_.Weight));
  if (header_) return TakeHeader(record);
  // A dictionary's key is the weight that --weight names.
  for (const std::string* selector : {&choices_.Source, &choices_.Target, &choices_.Weight}) {
    // Here the option holds a key to look up in TakeRow, so it may well be a word.
    if (dictionary_ && selector == &choices_.Weight) continue;
    if (!selector->empty() && NumberedColumn(*selector) < 0) {
      return FailureAt(label_, {record.Line, 0},
                       "no header names a column " + ShownText(*selector) +
                           "; the first line is data, so give columns by number");
    }
  }
  if (!choices_.Source.empty()) source_ = NumberedColumn(choices_.Source);
  if (!choices_.Target.empty()) target_ = NumberedColumn(choices_.Target);
  if (!choices_.Weight.empty() && !dictionary_) weight_ = NumberedColumn(choices_.Weight);
  // The weight is never the source's or target's own column.
  if (choices_.Weight.empty() && (weight_ == source_ || weight_ == target_)) {
    // With the source at index 2 and the target at 1, a weight_ of 2 moves to 3. Rows that end
    // before that column get weight 1.
    weight_ = std::max(source_, target_) + 1;
  }
  // A chosen column lifts the limit of three fields in TakeRow.
  chosen_ = !choices_.Source.empty() || !choices_.Target.empty() || !choices_.Weight.empty();
  // The line is data, so it is read as a row too.
  return TakeRow(record);
}

Result<void> EdgeCsvReader::TakeHeader(const CsvRecord& record) {
  const std::vector<std::string>& fields = record.Fields;
  headerLine_ = record.Line;
  // A header says which columns count, so rows may have more than three fields.
  chosen_ = true;
  // pandas' index column has no name and counts for no column.
  const int offset = rowNumbers_ ? 1 : 0;
  const bool threeUnnamed = fields.size() == static_cast<std::size_t>(3 + offset);
  // Clears the positions meant for lists without a header, so that -1 below means not found.
  source_ = target_ = weight_ = -1;
  struct Pick {
    const std::string& Selector;
    std::span<const std::string_view> Names;
    int Unnamed;
    // Refers to the member itself, so a column found for one role is seen at once when the next
    // role is worked out.
    int& Column;
    const char* Role;
  };
  for (const Pick& pick : std::array<Pick, 3>{{
           {choices_.Source, SourceNames, 0, source_, "source"},
           {choices_.Target, TargetNames, 1, target_, "target"},
           {choices_.Weight, WeightNames, 2, weight_, "weight"},
       }}) {
    if (!pick.Selector.empty()) {
      // An option goes before the usual titles, and a failed one is an error, not a reason to fall
      // back on them.
      pick.Column = ChosenColumn(pick.Selector, &fields);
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
    const int unnamed = pick.Unnamed + offset;
    // In "from,to,traffic" the weight takes index 2. In "source,label,target" index 2 is already
    // the target's, so there is no weight column and the arcs weigh 1.
    if (pick.Column < 0 && threeUnnamed && unnamed != source_ && unnamed != target_) {
      pick.Column = unnamed;
    }
  }
  // A missing weight column is no error, since TakeRow then keeps the weight 1.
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
  // Without a header or chosen columns nothing says what a fourth field is. A dictionary may take
  // several fields, as its own blanks split it.
  if (!chosen_ && !dictionary_ && count > 3) {
    return FailureAt(label_, {record.Line, 0},
                     std::to_string(count) +
                         " fields; a line holds source,target[,weight] (a weight matrix is "
                         "--format matrix)");
  }
  // Asked before the line could pass below as a single node.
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
  // Tells Finish that something followed the header.
  rows_ = true;
  const std::string& source = fields[static_cast<std::size_t>(source_)];
  if (source.empty()) return EmptyName(label_, record.Line);
  // A line that ends before the target column, such as "a" alone, adds a node without arcs; "a,"
  // has an empty target and is refused.
  if (target_ >= count) return Node(source);
  const std::string& target = fields[static_cast<std::size_t>(target_)];
  if (target.empty()) return EmptyName(label_, record.Line);
  // Stays 1 when the weight column is missing, blank or beyond the end of the line, or when the
  // dictionary lacks the key.
  double weight = 1;
  if (dictionary_) {
    // In a list separated by blanks, {'weight': 4, 'color': 'red'} arrives as four fields; joined
    // with blanks they give the dictionary back.
    std::string joined;
    for (std::size_t i = 2; i < fields.size(); ++i) {
      if (i > 2) joined += ' ';
      joined += fields[i];
    }
    // The weight option names the key here, not a column.
    const std::string key = choices_.Weight.empty() ? "weight" : choices_.Weight;
    const Result<std::optional<std::string>> value = DictionaryValue(joined, key);
    if (!value) return FailureAt(label_, {record.Line, 0}, value.Error().Reason);
    if (*value) {
      // An empty problem means that weight now holds the value read.
      const std::string problem = WeightTextProblem(**value, weight);
      if (!problem.empty()) return FailureAt(label_, {record.Line, 0}, problem);
    }
  } else if (weight_ >= 0 && weight_ < count &&
             !IsBlankField(fields[static_cast<std::size_t>(weight_)])) {
    // Reached only for a field that is not blank, so a blank one does not count as a bad number.
    const std::string problem =
        WeightTextProblem(fields[static_cast<std::size_t>(weight_)], weight);
    if (!problem.empty()) return FailureAt(label_, {record.Line, 0}, problem);
  }
  return Add(source, target, weight, record.Line);
}

Result<EdgeList> EdgeCsvReader::Finish(std::optional<CsvDelimiter> delimiter) {
  // The text ended while every record so far still fitted a matrix.
  if (holding_) {
    const std::size_t width = held_.front().Fields.size();
    // Both forms are complete when records equal columns: ",a,b,c" and three rows make 4, as do
    // four rows of four numbers.
    if (held_.size() == width) return FinishMatrix(delimiter);
    // Too few rows for a square, so they are read as edges after all, and the checks below then
    // apply to them.
    if (Result<void> replayed = Replay(); !replayed) return replayed.Error();
  }
  if (header_ && !rows_) {
    return FailureAt(label_, {headerLine_, 0},
                     "nothing but a header: the first line names the columns");
  }
  // A delimiter that the user chose needs no note; one found from the first line is told.
  if (!choices_.Delimiter && delimiter) {
    if (std::string note = GuessedDelimiterNote(label_, *delimiter); !note.empty()) {
      // Goes before the notes already there.
      graph_.Notes.insert(graph_.Notes.begin(), std::move(note));
    }
  }
  // Leaves the reader without its graph, so nothing may be taken after this.
  return std::move(graph_);
}

Result<EdgeList> ReadEdgeCsv(std::string_view text, std::string_view label,
                             const CsvChoices& choices) {
  EdgeCsvReader edges(label, choices);
  CsvRecordReader records(label, choices.Delimiter,
                          [&](const CsvRecord& record) { return edges.Take(record); });
  if (Result<void> fed = records.Feed(text); !fed) return fed.Error();
  // Must come before edges.Finish, so that a last record still in the record reader reaches Take.
  if (Result<void> done = records.Finish(); !done) return done.Error();
  return edges.Finish(records.Delimiter());
}

Result<EdgeList> ReadMatrixCsv(std::string_view text, std::string_view label,
                               const CsvChoices& choices) {
  std::vector<CsvRecord> rows;
  CsvRecordReader reader(label, choices.Delimiter, [&](const CsvRecord& record) -> Result<void> {
    // Rows are copied and kept, because ReadMatrixRecords goes through them by index after the
    // reading is done.
    rows.push_back(record);
    return {};
  });
  if (Result<void> fed = reader.Feed(text); !fed) return fed.Error();
  if (Result<void> done = reader.Finish(); !done) return done.Error();
  return ReadMatrixRecords(rows, label, choices, reader.Delimiter());
}

// Builds the graph from whole rows, with the cell in row i and column j as the weight of the arc i
// to j. Undirected is not looked at, so an arc back needs a cell of its own.
Result<EdgeList> ReadMatrixRecords(const std::vector<CsvRecord>& rows, std::string_view label,
                                   const CsvChoices& choices,
                                   std::optional<CsvDelimiter> delimiter) {
  EdgeList graph;
  // An empty text gives a graph without nodes, not an error.
  if (rows.empty()) return graph;
  const CsvRecord& head = rows.front();
  const bool allNumbers = std::all_of(head.Fields.begin(), head.Fields.end(),
                                      [](const std::string& cell) { return IsNumber(cell); });
  // The caller's choice wins; without one, a first row that is not all numbers holds names.
  const bool named = choices.NamesInFirstRow.value_or(!allNumbers);
  if (!choices.Delimiter && delimiter) {
    if (std::string note = GuessedDelimiterNote(label, *delimiter); !note.empty()) {
      graph.Notes.push_back(std::move(note));
    }
  }
  NameIndex index;
  // The line of each node's row, so that a second row of it is refused.
  std::unordered_map<int, int> rowLines;
  std::size_t columns = head.Fields.size();
  std::size_t first = 0;
  if (named) {
    // Starts at 1 because the corner cell names no node, whatever it holds.
    for (std::size_t column = 1; column < head.Fields.size(); ++column) {
      const std::string& name = head.Fields[column];
      if (name.empty()) return EmptyName(label, head.Line);
      // NodeNamed would give the first node again, and the names would no longer line up with the
      // columns, on which the arcs' targets rest.
      if (index.Find(graph, name) >= 0) {
        return FailureAt(label, {head.Line, 0},
                         "node " + QuotedName(name) + " appears twice in the first row");
      }
      NodeNamed(graph, index, name);
    }
    first = 1;
  } else {
    // The nodes are named 1, 2, 3 and so on, one for each cell of the first row.
    for (std::size_t node = 1; node <= columns; ++node) graph.Names.push_back(std::to_string(node));
    // Row r stands for node r, so a row past the last column would have no node. Fewer rows are
    // fine: the nodes left over have no arcs out.
    if (rows.size() > columns) {
      return FailureAt(label, {rows[columns].Line, 0},
                       "row " + std::to_string(columns + 1) + " of a matrix of " +
                           std::to_string(columns) + " columns without names");
    }
    // Counts a name column that is not there, so both forms share the size test below: "0,1" gives
    // 3, as ",a,b" does.
    ++columns;
  }
  for (std::size_t r = first; r < rows.size(); ++r) {
    const CsvRecord& row = rows[r];
    const SourcePlace place{row.Line, 0};
    if (row.Fields.empty()) continue;
    // Holds for rows without names; a named row finds its node by its name, so such rows may come
    // in any order.
    int node = static_cast<int>(r);
    std::vector<std::string> cells;
    if (named) {
      // Find adds no node, so a misspelt name is reported and does not become a new node.
      node = index.Find(graph, row.Fields[0]);
      if (node < 0) {
        return FailureAt(label, place,
                         "unknown node " + QuotedName(row.Fields[0]) +
                             ": every row's node must be named in the first row (an edge list "
                             "is --format csv)");
      }
      // try_emplace leaves an entry that exists as it is, so earlier still has the line of the
      // first row for the message.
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
    // A shorter row passes, and its missing cells are no arcs.
    if (size > columns) {
      return FailureAt(label, place,
                       std::to_string(row.Fields.size()) + " cells, more than the " +
                           std::to_string(head.Fields.size()) + " of the first row");
    }
    for (std::size_t column = 1; column < size; ++column) {
      // With names, cell 0 is the row's name and column 1 is cell 1; without them, column 1 is
      // cell 0.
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
        // Nodes count from 0 in the order of the first row, so column 1 leads to node 0.
        graph.Arcs.push_back({node, static_cast<int>(column) - 1, weight, place});
      }
    }
  }
  return graph;
}
