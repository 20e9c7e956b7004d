#include "interchange/CsvRecords.h"

#include <csv.h>

#include <algorithm>

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

int SpaceOnly(unsigned char c) { return c == ' '; }

int NoSpace(unsigned char) { return 0; }

// Blanks map to the space alone, because ParseLine turns tabs outside quotes into spaces first.
unsigned char DelimiterByte(CsvDelimiter delimiter) {
  switch (delimiter) {
    case CsvDelimiter::Semicolon:
      return ';';
    case CsvDelimiter::Tab:
      return '\t';
    case CsvDelimiter::Blanks:
      return ' ';
    case CsvDelimiter::Comma:
      break;
  }
  return ',';
}

}  // namespace

std::optional<CsvDelimiter> DelimiterNamed(std::string_view name) {
  if (name == ",") return CsvDelimiter::Comma;
  if (name == ";") return CsvDelimiter::Semicolon;
  if (name == "tab" || name == "\t") return CsvDelimiter::Tab;
  if (name == "space" || name == " ") return CsvDelimiter::Blanks;
  return std::nullopt;
}

CsvDelimiter DelimiterOfLine(std::string_view line) {
  while (!line.empty() && IsBlank(line.back())) line.remove_suffix(1);
  while (!line.empty() && IsBlank(line.front())) line.remove_prefix(1);
  // Only what stands outside quotes separates fields: "Le Puy" is one.
  std::ptrdiff_t commas = 0, semicolons = 0, tabs = 0, spaces = 0;
  bool quoted = false;
  for (const char c : line) {
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    commas += c == ',';
    semicolons += c == ';';
    tabs += c == '\t';
    spaces += c == ' ';
  }
  // The most frequent of the three, so that decimal commas do not split a
  // semicolon-separated line; of equal counts, the first.
  if (commas > 0 && commas >= semicolons && commas >= tabs) return CsvDelimiter::Comma;
  if (semicolons > 0 && semicolons >= tabs) return CsvDelimiter::Semicolon;
  if (tabs > 0) return CsvDelimiter::Tab;
  if (spaces > 0) return CsvDelimiter::Blanks;
  return CsvDelimiter::Comma;
}

struct CsvRecordReader::State {
  std::string Label;
  std::optional<CsvDelimiter> Chosen;
  Sink ToSink;
  csv_parser Parser{};
  // Guards csv_free, which may run only on a parser that csv_init has set up.
  bool ParserReady = false;
  bool Started = false;
  // What has come of the line being read.
  std::string Pending;
  // A blank-separated line with its tabs made spaces.
  std::string Blanked;
  int Line = 1;
  CsvRecord Current;
  // Set when a record has ended and the next one has not begun.
  bool BetweenRecords = true;
  // The line where the current record began. A quoted field can hold line breaks, so Line may be
  // further on when the record ends.
  int StartLine = 1;
  // In blank-separated text: whether the byte stands inside quotes.
  bool InQuotes = false;
  // Keeps the sink's failure until ParseLine or Finish can return it, since a libcsv callback has
  // no return value.
  std::optional<Failure> SinkFailure;

  ~State() {
    if (ParserReady) csv_free(&Parser);
  }

  // Runs once, at the first non-blank line. The strict flags make libcsv report misplaced quotes
  // and, at the end, a quote left open, instead of accepting them.
  Result<void> Start(std::string_view firstLine) {
    if (!Chosen) Chosen = DelimiterOfLine(firstLine);
    // CSV_EMPTY_IS_NULL tells an unquoted empty field from "": between
    // blanks the first is no field at all.
    if (csv_init(&Parser, CSV_STRICT | CSV_STRICT_FINI | CSV_EMPTY_IS_NULL) != 0) {
      return FailureAt(Label, {}, "out of memory");
    }
    ParserReady = true;
    csv_set_delim(&Parser, DelimiterByte(*Chosen));
    // libcsv strips what it counts as space around unquoted fields. Here that leaves out the tab,
    // and in blank-separated text nothing counts, so each space delimits.
    if (*Chosen == CsvDelimiter::Tab) csv_set_space_func(&Parser, SpaceOnly);
    if (*Chosen == CsvDelimiter::Blanks) csv_set_space_func(&Parser, NoSpace);
    Started = true;
    return {};
  }

  static void OnField(void* field, std::size_t size, void* data) {
    auto& state = *static_cast<State*>(data);
    if (!field) {
      // A run of blanks yields an empty field between each two, so a, two spaces and b still give
      // two fields.
      if (state.Chosen == CsvDelimiter::Blanks) return;
      state.Current.Fields.emplace_back();
      return;
    }
    state.Current.Fields.emplace_back(static_cast<const char*>(field), size);
  }

  static void OnRecordEnd(int, void* data) {
    auto& state = *static_cast<State*>(data);
    state.Current.Line = state.StartLine;
    // Skips records without fields and, once the sink has failed, delivers nothing more.
    if (!state.SinkFailure && !state.Current.Fields.empty()) {
      if (Result<void> taken = state.ToSink(state.Current); !taken) {
        state.SinkFailure = taken.Error();
      }
    }
    state.Current.Fields.clear();
    state.Current.Quoted = false;
    state.BetweenRecords = true;
  }

  // Whether the parser drops c around an unquoted field.
  bool IsSpace(char c) const {
    switch (*Chosen) {
      case CsvDelimiter::Tab:
        return c == ' ';
      case CsvDelimiter::Blanks:
        return false;
      case CsvDelimiter::Comma:
      case CsvDelimiter::Semicolon:
        break;
    }
    return c == ' ' || c == '\t';
  }

  // A line without its line break, holding no quote and no carriage
  // return, that starts a record: its fields are what lies between
  // delimiters, without the spaces around them; an empty one is an empty
  // field, or none between blanks; a line of spaces alone is no record.
  Result<void> SplitPlainLine(std::string_view body) {
    const char delimiter = static_cast<char>(DelimiterByte(*Chosen));
    if (body.find(delimiter) == std::string_view::npos &&
        std::all_of(body.begin(), body.end(), [this](char c) { return IsSpace(c); })) {
      ++Line;
      return {};
    }
    for (std::size_t start = 0;;) {
      const std::size_t end = std::min(body.find(delimiter, start), body.size());
      std::string_view field = body.substr(start, end - start);
      while (!field.empty() && IsSpace(field.front())) field.remove_prefix(1);
      while (!field.empty() && IsSpace(field.back())) field.remove_suffix(1);
      if (!field.empty() || Chosen != CsvDelimiter::Blanks) Current.Fields.emplace_back(field);
      if (end == body.size()) break;
      start = end + 1;
    }
    OnRecordEnd(0, this);
    ++Line;
    if (SinkFailure) return *SinkFailure;
    return {};
  }

  // One line with its line break, or the end of the text without one.
  Result<void> ParseLine(std::string_view line) {
    if (Line == 1 && line.starts_with(ByteOrderMark)) line.remove_prefix(ByteOrderMark.size());
    if (!Started) {
      if (line.find_first_not_of(" \t\r\n") == std::string::npos) {
        ++Line;
        return {};
      }
      if (Result<void> started = Start(line); !started) return started;
    }
    // Blank-separated lists, as graph libraries write them, take # for a
    // comment line.
    if (Chosen == CsvDelimiter::Blanks && BetweenRecords) {
      const std::size_t first = line.find_first_not_of(" \t");
      if (first != std::string_view::npos && line[first] == '#') {
        ++Line;
        return {};
      }
    }
    const bool atRecordStart = BetweenRecords && !InQuotes;
    if (BetweenRecords && line.find_first_not_of(" \t\r\n") != std::string::npos) {
      BetweenRecords = false;
      StartLine = Line;
    }
    if (line.find('"') != std::string::npos) Current.Quoted = true;
    // Runs of tabs count as blanks between fields, outside quotes.
    if (Chosen == CsvDelimiter::Blanks) {
      Blanked.assign(line);
      for (char& c : Blanked) {
        if (c == '"') InQuotes = !InQuotes;
        if (c == '\t' && !InQuotes) c = ' ';
      }
      line = Blanked;
    }
    // A whole line without quotes or carriage returns is split here, as
    // the parser would split it, without its byte-by-byte state machine.
    if (atRecordStart && line.ends_with('\n') &&
        std::none_of(line.begin(), line.end(), [](char c) { return c == '"' || c == '\r'; })) {
      return SplitPlainLine(line.substr(0, line.size() - 1));
    }
    const std::size_t parsed =
        csv_parse(&Parser, line.data(), line.size(), OnField, OnRecordEnd, this);
    if (SinkFailure) return *SinkFailure;
    if (parsed != line.size()) {
      const SourcePlace place{Line, static_cast<int>(parsed) + 1};
      if (csv_error(&Parser) != CSV_EPARSE) return FailureAt(Label, place, "out of memory");
      return FailureAt(Label, place,
                       line[parsed] == '"' ? "a quote inside a field that does not start with "
                                             "one; quote the whole field and double the quotes "
                                             "in it"
                                           : "text after the closing quote of a field");
    }
    ++Line;
    return {};
  }
};

CsvRecordReader::CsvRecordReader(std::string_view label, std::optional<CsvDelimiter> delimiter,
                                 Sink sink)
    : state_(std::make_unique<State>()) {
  state_->Label = label;
  state_->Chosen = delimiter;
  state_->ToSink = std::move(sink);
}

// Defined here because deleting State needs its full definition.
CsvRecordReader::~CsvRecordReader() = default;

Result<void> CsvRecordReader::Feed(std::string_view bytes) {
  State& state = *state_;
  while (!bytes.empty()) {
    const std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) {
      state.Pending.append(bytes);
      break;
    }
    // A line that lies whole in the chunk is parsed where it lies.
    std::string_view line = bytes.substr(0, end + 1);
    bytes.remove_prefix(end + 1);
    if (!state.Pending.empty()) {
      state.Pending.append(line);
      line = state.Pending;
    }
    const Result<void> parsed = state.ParseLine(line);
    // Cleared only after parsing, since line may be a view of Pending. Feeding "c," and then a
    // chunk starting with "d" and a line break parses c,d as one line.
    state.Pending.clear();
    if (!parsed) return parsed;
  }
  return {};
}

Result<void> CsvRecordReader::Finish() {
  State& state = *state_;
  if (!state.Pending.empty()) {
    const Result<void> parsed = state.ParseLine(state.Pending);
    state.Pending.clear();
    if (!parsed) return parsed;
  }
  // A text of blank lines never sets up the parser, so there is nothing to close and no failure.
  if (!state.Started) return {};
  if (csv_fini(&state.Parser, State::OnField, State::OnRecordEnd, &state) != 0) {
    return FailureAt(state.Label, {state.StartLine, 0},
                     "the quoted field on this line has no closing quote");
  }
  // csv_fini can deliver the last record, so the sink may fail as late as this.
  if (state.SinkFailure) return *state.SinkFailure;
  return {};
}

std::optional<CsvDelimiter> CsvRecordReader::Delimiter() const { return state_->Chosen; }

Result<std::vector<CsvRecord>> ReadCsvRecords(std::string_view text, std::string_view label,
                                              std::optional<CsvDelimiter> delimiter) {
  std::vector<CsvRecord> records;
  CsvRecordReader reader(label, delimiter, [&](const CsvRecord& record) -> Result<void> {
    // Copies the record, because the reader clears and reuses it for the next one.
    records.push_back(record);
    return {};
  });
  if (Result<void> fed = reader.Feed(text); !fed) return fed.Error();
  if (Result<void> done = reader.Finish(); !done) return done.Error();
  return records;
}

// Quotes text that a reader would split, trim or drop. Empty text becomes two quotes, and a"b
// becomes "a""b". The test for empty text comes first because front and back need a character.
std::string CsvField(std::string_view text) {
  bool quoted = text.empty() || text.front() == ' ' || text.front() == '\t' || text.back() == ' ' ||
                text.back() == '\t';
  for (const char c : text) {
    if (c == ',' || c == ';' || c == '\t' || c == '"' || c == '\r' || c == '\n') quoted = true;
  }
  if (text.starts_with(ByteOrderMark)) quoted = true;
  if (!quoted) return std::string(text);
  std::string field = "\"";
  for (const char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}
