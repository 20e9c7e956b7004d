#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "interchange/CsvRecords.h"
#include "interchange/EdgeList.h"

// How the CSV readers take a text apart, from the command line.
struct CsvChoices {
  // nullopt: by the first line, with a note when that is no comma.
  std::optional<CsvDelimiter> Delimiter;
  // The columns of an edge list, by header name or by number from 1;
  // empty: by the header's names, else the first three.
  std::string Source;
  std::string Target;
  std::string Weight;
  // Each row of an edge list an arc each way.
  bool Undirected = false;
  // Whether a matrix's first row names its nodes; nullopt: it does unless
  // it is all numbers.
  std::optional<bool> NamesInFirstRow;
  // Whether an edge list may turn out a matrix by its shape, when its
  // format was guessed.
  bool GuessShape = false;
};

// Where an edge-list reader puts the nodes and arcs it reads, by name, when
// not in the EdgeList it gives (a reader of a source too large to hold
// keeps them its own way). Nodes are numbered in the order their names
// first come, the source's before the target's.
class EdgeSink {
 public:
  virtual ~EdgeSink() = default;
  // A node without an arc, as a line with only a name gives.
  virtual Result<void> Node(std::string_view name) = 0;
  // An arc, as read: repeated arcs are not added up. A failure stops the
  // reading.
  virtual Result<void> Add(std::string_view from, std::string_view to, double weight, int line) = 0;
};

// An edge list, one arc a line: source, target and weight, the weight 1
// when it is left out or empty. A line with only a name adds that node
// without an arc. A first line of column names is a header: one that
// names the source and target columns (source/target, from/to, src/dst or
// u/v, in any case), or that choices name, or that has three fields and no
// number. With a header the columns go by name, and others are ignored.
//
// An empty first header cell over a column of row numbers (pandas' index)
// is passed over. A third field that opens a { is a dictionary of the
// edge's attributes (networkx's edge lists): the arc weighs its "weight",
// or the key that choices name; {} is no weight. When choices allow
// (GuessShape), records that are all numbers, as many in a row as there
// are rows (or a header with an empty corner over rows that start with a
// name), are a matrix, read as ReadMatrixCsv does, with a note.
//
// Records come one at a time, as CsvRecordReader gives them. With a sink,
// the nodes and arcs go there, and the EdgeList that Finish gives holds
// only the notes; a sink takes no matrix (choices must not GuessShape).
class EdgeCsvReader {
 public:
  EdgeCsvReader(std::string_view label, CsvChoices choices, EdgeSink* sink = nullptr);
  Result<void> Take(const CsvRecord& record);
  // The graph, once every record has been taken; delimiter is what the
  // records were read with, for the note of one that was guessed.
  Result<EdgeList> Finish(std::optional<CsvDelimiter> delimiter);

 private:
  Result<void> TakeFirst(const CsvRecord& record);
  Result<void> TakeHeader(const CsvRecord& record);
  Result<void> TakeRow(const CsvRecord& record);
  bool MayBeMatrix(const CsvRecord& record) const;
  Result<void> Node(std::string_view name);
  // The arc of a row, and its reverse in an undirected list.
  Result<void> Add(std::string_view source, std::string_view target, double weight, int line);
  // Holds a record while the records may be a matrix; replays them as an
  // edge list once they cannot.
  Result<void> Hold(const CsvRecord& record);
  Result<void> Replay();
  Result<EdgeList> FinishMatrix(std::optional<CsvDelimiter> delimiter);

  std::string label_;
  CsvChoices choices_;
  EdgeSink* sink_;
  EdgeList graph_;
  NameIndex index_;
  bool first_ = true;
  bool header_ = false;
  int headerLine_ = 0;
  bool rows_ = false;
  // Columns from 0; Weight -1 when there is none.
  int source_ = 0;
  int target_ = 1;
  int weight_ = 2;
  // Whether columns beyond those read are left alone; without, a line holds
  // at most three fields.
  bool chosen_ = false;
  // The records held while they may be a matrix, and its kind.
  std::vector<CsvRecord> held_;
  bool holding_ = false;
  bool namedMatrix_ = false;
  bool notMatrix_ = false;
  // Whether the first column is pandas' row numbers, under an empty cell.
  bool rowNumbers_ = false;
  // Whether the weights are in a dictionary from the third field on.
  bool dictionary_ = false;
};

// The graph of a whole edge-list text.
Result<EdgeList> ReadEdgeCsv(std::string_view text, std::string_view label,
                             const CsvChoices& choices = {});

// A weight matrix: the first row names the nodes (after a corner cell),
// every other row starts with a node's name and holds the weights of its
// arcs to the nodes of the first row; an empty cell is 0. A matrix whose
// first row is all numbers has no names: its nodes are 1 to N, and row i
// holds the arcs of node i.
Result<EdgeList> ReadMatrixCsv(std::string_view text, std::string_view label,
                               const CsvChoices& choices = {});

// The same of its records; delimiter is what they were read with, for the
// note of one that was guessed.
Result<EdgeList> ReadMatrixRecords(const std::vector<CsvRecord>& rows, std::string_view label,
                                   const CsvChoices& choices,
                                   std::optional<CsvDelimiter> delimiter);

// The note for a delimiter that the first line chose, or empty.
std::string GuessedDelimiterNote(std::string_view label, CsvDelimiter delimiter);
