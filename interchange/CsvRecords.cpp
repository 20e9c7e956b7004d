#include "interchange/CsvRecords.h"

#include <csv.h>

namespace {

struct Collector {
  std::vector<CsvRecord> Records;
  CsvRecord Current;
  // Set when a record has ended and the next one has not begun.
  bool BetweenRecords = true;
  int StartLine = 1;
};

void OnField(void* field, std::size_t size, void* data) {
  auto& collector = *static_cast<Collector*>(data);
  collector.Current.Fields.emplace_back(static_cast<const char*>(field), size);
}

void OnRecordEnd(int, void* data) {
  auto& collector = *static_cast<Collector*>(data);
  collector.Current.Line = collector.StartLine;
  collector.Records.push_back(std::move(collector.Current));
  collector.Current = CsvRecord{};
  collector.BetweenRecords = true;
}

// Frees the parser's buffer on every way out.
class Parser {
 public:
  Parser() { ok_ = csv_init(&parser_, CSV_STRICT | CSV_STRICT_FINI) == 0; }
  Parser(const Parser&) = delete;
  Parser& operator=(const Parser&) = delete;
  ~Parser() { csv_free(&parser_); }
  bool Ok() const { return ok_; }
  csv_parser* Get() { return &parser_; }

 private:
  csv_parser parser_{};
  bool ok_ = false;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

Result<std::vector<CsvRecord>> ReadCsvRecords(std::string_view text, std::string_view label) {
  Parser parser;
  if (!parser.Ok()) return FailureAt(label, {}, "out of memory");
  Collector collector;
  SourcePlace place{1, 1};
  // One byte at a time, so that the parser's callbacks and a failure fall
  // on a known line and column.
  for (const char c : text) {
    if (collector.BetweenRecords && !IsBlank(c)) {
      collector.BetweenRecords = false;
      collector.StartLine = place.Line;
    }
    if (csv_parse(parser.Get(), &c, 1, OnField, OnRecordEnd, &collector) != 1) {
      if (csv_error(parser.Get()) != CSV_EPARSE) return FailureAt(label, place, "out of memory");
      return FailureAt(label, place,
                       c == '"' ? "a quote inside a field that does not start with one; "
                                  "quote the whole field and double the quotes in it"
                                : "text after the closing quote of a field");
    }
    if (c == '\n') {
      ++place.Line;
      place.Column = 1;
    } else {
      ++place.Column;
    }
  }
  if (csv_fini(parser.Get(), OnField, OnRecordEnd, &collector) != 0) {
    return FailureAt(label, {collector.StartLine, 0},
                     "the quoted field on this line has no closing quote");
  }
  return std::move(collector.Records);
}

std::string CsvField(std::string_view text) {
  bool quoted = text.empty() || text.front() == ' ' || text.front() == '\t' || text.back() == ' ' ||
                text.back() == '\t';
  for (const char c : text) {
    if (c == ',' || c == '"' || c == '\r' || c == '\n') quoted = true;
  }
  if (!quoted) return std::string(text);
  std::string field = "\"";
  for (const char c : text) {
    if (c == '"') field += '"';
    field += c;
  }
  return field + "\"";
}
