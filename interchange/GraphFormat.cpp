/*
 * Picks the reader or writer for a graph text and runs it. ReadGraphText takes a text of known
 * format. The two source readers pass chunks to SourceReading, which holds them until there are
 * 4096 bytes or the input ends, then has DecideFormat weigh the content against the given format
 * and the file name. An edge list then streams through the CSV readers, while a text of another
 * format is held to its end. Finish comes after the last chunk, once. Repeated arcs are merged
 * except when a sink takes them.
 */
#include "interchange/GraphFormat.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>

#include "interchange/AdjacencyList.h"
#include "interchange/CsvReaders.h"
#include "interchange/DotReader.h"
#include "interchange/FormatSniffing.h"
#include "interchange/GmlFormat.h"
#include "interchange/GraphMlFormat.h"
#include "interchange/GraphWriters.h"
#include "interchange/JsonReader.h"
#include "interchange/TextFiles.h"
#include "interchange/WeightText.h"

namespace {

// FormatList shows the names in this order. A format missing here would have no name and could not
// be asked for by one.
constexpr std::array<std::pair<GraphFormat, std::string_view>, 7> Names{{
    {GraphFormat::Csv, "csv"},
    {GraphFormat::Matrix, "matrix"},
    {GraphFormat::Dot, "dot"},
    {GraphFormat::Json, "json"},
    {GraphFormat::Gml, "gml"},
    {GraphFormat::GraphMl, "graphml"},
    {GraphFormat::Adjlist, "adjlist"},
}};

// How messages name a format.
std::string_view FormatTitle(GraphFormat format) {
  switch (format) {
    case GraphFormat::Csv:
      return "a CSV edge list";
    case GraphFormat::Matrix:
      return "a matrix";
    case GraphFormat::Dot:
      return "DOT";
    case GraphFormat::Json:
      return "JSON";
    case GraphFormat::Gml:
      return "GML";
    case GraphFormat::GraphMl:
      return "GraphML";
    case GraphFormat::Adjlist:
      return "an adjacency list";
  }
  // Only a value that is none of the enumerators gets here; without a default label a compiler can
  // warn of a format that lacks a case.
  return {};
}

}  // namespace

// The match is exact, so "CSV" gives nothing.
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

// WriteGraphText has to agree with this: the format refused here is the one it fails for.
bool FormatIsWritten(GraphFormat format) { return format != GraphFormat::Adjlist; }

std::string FormatList(bool written) {
  std::vector<std::string_view> names;
  for (const auto& [format, text] : Names) {
    if (!written || FormatIsWritten(format)) names.push_back(text);
  }
  std::string list;
  for (std::size_t i = 0; i < names.size(); ++i) {
    // The last name is joined with "or" and those before it with commas; with written set the list
    // is "csv, matrix, dot, json, gml or graphml".
    if (i > 0) list += i + 1 == names.size() ? " or " : ", ";
    list += names[i];
  }
  return list;
}

namespace {

std::string_view ExtensionOf(std::string_view path) {
  const std::size_t dot = path.rfind('.');
  const std::size_t slash = path.rfind('/');
  // A dot before the last slash belongs to a directory: in "runs.v2/graph" the dot is at 4 and the
  // slash at 7, so there is no extension.
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return {};
  return path.substr(dot + 1);
}

}  // namespace

std::optional<GraphFormat> FormatOfFileName(std::string_view path) {
  // Extensions are compared as written, so "G.GML" tells nothing and the format must come from
  // elsewhere.
  const std::string_view extension = ExtensionOf(path);
  if (extension == "csv" || extension == "tsv" || extension == "edgelist" || extension == "edges") {
    return GraphFormat::Csv;
  }
  if (extension == "dot" || extension == "gv") return GraphFormat::Dot;
  if (extension == "json") return GraphFormat::Json;
  if (extension == "gml") return GraphFormat::Gml;
  if (extension == "graphml") return GraphFormat::GraphMl;
  if (extension == "adjlist") return GraphFormat::Adjlist;
  return std::nullopt;
}

std::optional<CsvDelimiter> DelimiterOfFileName(std::string_view path) {
  const std::string_view extension = ExtensionOf(path);
  if (extension == "tsv") return CsvDelimiter::Tab;
  if (extension == "edgelist" || extension == "edges") return CsvDelimiter::Blanks;
  return std::nullopt;
}

namespace {

// The arcs come back as the reader made them, so Merged has to follow. DOT and JSON get none of
// the choices, GML and GraphML only the weight's name, and an adjacency list only whether it is
// undirected.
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
    case GraphFormat::Gml:
      return ReadGml(text, label, choices.Weight);
    case GraphFormat::GraphMl:
      return ReadGraphMl(text, label, choices.Weight);
    case GraphFormat::Adjlist:
      return ReadAdjacencyList(text, label, choices.Undirected);
  }
  return Failure{0, "no such format"};
}

// Of a list that could be undirected: when no arc has its reverse, the
// suggestion of --undirected. The arcs' ends are packed in one number each
// and sorted, so that a million arcs are looked up without a tree node each.
void NoteOneWayArcs(EdgeList& graph, std::string_view label) {
  // From fills the upper 32 bits and To the lower, so 1 to 2 is 0x100000002. The casts to unsigned
  // keep a sign from spreading into the upper half.
  const auto ends = [](int from, int to) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(from)) << 32) |
           static_cast<std::uint32_t>(to);
  };
  std::vector<std::uint64_t> arcs;
  arcs.reserve(graph.Arcs.size());
  for (const Arc& arc : graph.Arcs) {
    // A loop is its own reverse and would end the search below at once, so loops are left out.
    if (arc.From != arc.To) arcs.push_back(ends(arc.From, arc.To));
  }
  if (arcs.empty()) return;
  std::sort(arcs.begin(), arcs.end());
  for (const std::uint64_t arc : arcs) {
    const auto from = static_cast<int>(arc >> 32);
    const auto to = static_cast<int>(arc & 0xFFFFFFFFu);
    // One reversed pair is enough to stay silent: with 0-1, 1-2 and 2-1, the search for 1-0 fails,
    // then 2-1 is found and nothing is suggested.
    if (std::binary_search(arcs.begin(), arcs.end(), ends(to, from))) return;
  }
  graph.Suggestion = MessageAt(label, {},
                               "no arc has its reverse; if each line is an edge both ways, "
                               "give --undirected");
}

Result<EdgeList> Merged(Result<EdgeList> read, std::string_view label) {
  if (!read) return read;
  // MergeArcs works on the graph in place; its result is looked at only for a failure.
  if (auto merged = MergeArcs(*read, label); !merged) return merged.Error();
  return read;
}

}  // namespace

// The format is taken at its word: the content is not sniffed, and NoteOneWayArcs is not run as it
// is for a source.
Result<EdgeList> ReadGraphText(GraphFormat format, std::string_view text, std::string_view label,
                               const CsvChoices& choices) {
  return Merged(ReadInFormat(format, text, label, choices), label);
}

namespace {

// How much of a source is looked at before its format is decided.
constexpr std::size_t SniffBytes = 4096;

// A beginning of the source that a line can show, for messages.
std::string FirstLine(std::string_view head) {
  // A UTF-8 byte order mark is skipped, or it would stand in front of the text shown.
  if (head.starts_with("\xEF\xBB\xBF")) head.remove_prefix(3);
  const std::size_t start = head.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return {};
  head.remove_prefix(start);
  return ShownText(head.substr(0, head.find_first_of("\r\n")));
}

// Whether the first line is four or more numbers, as a matrix's row.
bool LooksLikeMatrix(std::string_view head) {
  const std::size_t start = head.find_first_not_of(" \t\r\n");
  if (start == std::string_view::npos) return false;
  head.remove_prefix(start);
  const std::string_view line = head.substr(0, head.find('\n'));
  // The line gets a line end of its own, so that it is a complete record even where the head
  // breaks off within it.
  Result<std::vector<CsvRecord>> records =
      ReadCsvRecords(std::string(line) + "\n", "", DelimiterOfLine(line));
  if (!records || records->size() != 1) return false;
  const std::vector<std::string>& fields = records->front().Fields;
  // Three numbers could as well be two ends and a weight, so "0,1,5" is no matrix row while
  // "0,1,5,2" is. The answer only words a hint; no source is read by it.
  return fields.size() >= 4 && std::all_of(fields.begin(), fields.end(), [](const std::string& f) {
           return ParseDecimal(f).has_value();
         });
}

// The format to read a source in, from the beginning of its content.
Result<GraphFormat> DecideFormat(const SourceFormat& format, std::string_view head,
                                 std::string_view label, std::string& note) {
  const SniffedFormat sniffed = SniffFormat(head);
  // A format given outright goes before the one told by the file name.
  const std::optional<GraphFormat> asked = format.Given ? format.Given : format.ByName;
  if (!sniffed.Name.empty() && (!asked || sniffed.Format != *asked)) {
    const std::string name(sniffed.Name);
    // The content was recognised as a kind that has no reader, so it is refused whatever was asked
    // for.
    if (!sniffed.Format) {
      return FailureAt(label, {},
                       "it is " + name + " (it begins " + FirstLine(head) +
                           "), which treemap_graph does not read; save it as GraphML, GML, DOT, "
                           "JSON or CSV in the program that made it");
    }
    const std::string option = "--format " + std::string(FormatName(*sniffed.Format));
    // An explicit --format that the content contradicts is refused, not overruled.
    if (format.Given) {
      return FailureAt(label, {},
                       "it is " + name + ", not " + std::string(FormatTitle(*format.Given)) +
                           " (it begins " + FirstLine(head) + "): give " + option +
                           ", or no --format");
    }
    // A name alone gives way to the content: GML text in "g.csv" is read as GML, with a note to
    // say so.
    if (asked) {
      note = MessageAt(label, {},
                       "read as " + name + ", as its content is, not as its name says (" +
                           std::string(FormatTitle(*asked)) + ")");
    }
    return *sniffed.Format;
  }
  if (!asked) {
    std::string line =
        label == "standard input"
            ? std::string("standard input needs --format")
            : "cannot tell the format of " + std::string(label) + " by its name or content";
    line += LooksLikeMatrix(head) ? "; give --format matrix (or csv or adjlist)"
                                  : "; give --format csv (or matrix or adjlist)";
    return Failure{UnknownFormatCode, line};
  }
  // The content was not recognised although the format asked for can be known by its beginning. A
  // blank source is let through to that format's own reader.
  if (sniffed.Name.empty() && FormatAnnouncesItself(*asked) && !FirstLine(head).empty()) {
    return FailureAt(label, {},
                     "it is not " + std::string(FormatTitle(*asked)) + ": it begins " +
                         FirstLine(head) + " as a table does; give --format csv, matrix or " +
                         "adjlist for a table");
  }
  return *asked;
}

// Reads a source whose format is decided by its first bytes; an edge list
// goes through the CSV readers as it comes.
//
// With a sink, only an edge list is read, into the sink, and the graph
// holds only the notes: a source that needs a sink is too large to be read
// in another format.
class SourceReading {
 public:
  SourceReading(SourceFormat format, std::string_view label, CsvChoices choices,
                EdgeSink* sink = nullptr)
      : format_(format), label_(label), choices_(std::move(choices)), sink_(sink) {}

  Result<void> Feed(std::string_view chunk) {
    if (records_) return records_->Feed(chunk);
    held_.append(chunk);
    // The head may be longer than SniffBytes, as chunks are not cut. Once decided, a text that is
    // not streamed goes on growing in held_ until Finish.
    if (!decided_ && held_.size() >= SniffBytes) return Decide();
    return {};
  }

  Result<EdgeList> Finish() {
    // A source shorter than SniffBytes, even an empty one, is decided only here.
    if (!decided_) {
      if (Result<void> decided = Decide(); !decided) return decided.Error();
    }
    Result<EdgeList> graph = ReadAll();
    if (!graph) return graph;
    if (!note_.empty()) graph->Notes.insert(graph->Notes.begin(), note_);
    // With a sink the arcs are not in the graph, so there is nothing to search for reverses.
    if (sink_) return graph;
    if ((chosen_ == GraphFormat::Csv || chosen_ == GraphFormat::Adjlist) && !choices_.Undirected &&
        !graph->ReadAsMatrix) {
      NoteOneWayArcs(*graph, label_);
    }
    return graph;
  }

 private:
  Result<EdgeList> ReadAll() {
    if (!records_) {
      // The text is let go before the arcs are added up, which takes as
      // much memory again as they do.
      Result<EdgeList> read = ReadInFormat(chosen_, held_, label_, choices_);
      // Swapping with an empty string gives the buffer back, where clear could keep its capacity.
      std::string().swap(held_);
      return Merged(std::move(read), label_);
    }
    // The records are finished before the edges, since edges_ takes its records and its delimiter
    // from records_.
    if (Result<void> done = records_->Finish(); !done) return done.Error();
    // A sink adds up its own arcs.
    if (sink_) return edges_->Finish(records_->Delimiter());
    return Merged(edges_->Finish(records_->Delimiter()), label_);
  }

  Result<void> Decide() {
    // Set before the outcome is known, so a failed decision is not made again. The caller has to
    // stop at the failure, as chosen_ would still say Csv.
    decided_ = true;
    Result<GraphFormat> chosen = DecideFormat(format_, held_, label_, note_);
    if (!chosen) return chosen.Error();
    chosen_ = *chosen;
    if (sink_ && chosen_ != GraphFormat::Csv) return SourceTooLarge(label_, MaxSourceBytes);
    if (chosen_ != GraphFormat::Csv) return {};
    // A table whose format was only guessed may be a matrix by its shape,
    // but one too large to hold is not held to see.
    choices_.GuessShape = !format_.Given && !sink_;
    // The callback below uses edges_, so edges_ is made first. It also captures this, so the
    // object must stay where it is from here on.
    edges_ = std::make_unique<EdgeCsvReader>(label_, choices_, sink_);
    records_ = std::make_unique<CsvRecordReader>(
        label_, choices_.Delimiter,
        [this](const CsvRecord& record) { return edges_->Take(record); });
    // The bytes held so far are fed first, so the record reader sees the source from its start;
    // later chunks go straight to it.
    const std::string held = std::move(held_);
    held_.clear();
    return records_->Feed(held);
  }

  SourceFormat format_;
  std::string label_;
  CsvChoices choices_;
  bool decided_ = false;
  GraphFormat chosen_ = GraphFormat::Csv;
  std::string held_;
  std::string note_;
  // Not owned, and null when the graph itself is to hold the arcs; it has to outlive the reading.
  EdgeSink* sink_;
  // Declared before records_ and so destroyed after it, since the callback in records_ uses it.
  std::unique_ptr<EdgeCsvReader> edges_;
  std::unique_ptr<CsvRecordReader> records_;
};

}  // namespace

Result<EdgeList> ReadGraphSource(SourceFormat format, const std::string& path,
                                 std::string_view label, CsvChoices choices) {
  SourceReading reading(format, label, std::move(choices));
  if (Result<void> read =
          ReadSourceChunks(path, [&](std::string_view chunk) { return reading.Feed(chunk); });
      !read) {
    return read.Error();
  }
  return reading.Finish();
}

Result<std::vector<std::string>> ReadEdgeSource(SourceFormat format, const std::string& path,
                                                std::string_view label, CsvChoices choices,
                                                EdgeSink& sink) {
  SourceReading reading(format, label, std::move(choices), &sink);
  if (Result<void> read = ReadSourceChunks(
          path, [&](std::string_view chunk) { return reading.Feed(chunk); }, MaxKeptSourceBytes);
      !read) {
    return read.Error();
  }
  Result<EdgeList> notes = reading.Finish();
  if (!notes) return notes.Error();
  // The nodes and arcs have gone to the sink, so the notes are all that is taken from the graph.
  return std::move(notes->Notes);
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
    case GraphFormat::Gml:
      return WriteGml(graph, title);
    case GraphFormat::GraphMl:
      return WriteGraphMl(graph, title);
    case GraphFormat::Adjlist:
      break;
  }
  return Failure{0, "an adjacency list carries no weights, so none is written"};
}
