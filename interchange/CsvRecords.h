#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "interchange/EdgeList.h"

// One record of a CSV text: its fields, unquoted, and the line it starts on.
struct CsvRecord {
  std::vector<std::string> Fields;
  int Line = 0;
  // Whether a double quote stands in its text.
  bool Quoted = false;
};

// What separates the fields: one comma, semicolon or tab, or any run of
// blanks (spaces and tabs), as whitespace-separated lists have it.
enum class CsvDelimiter { Comma, Semicolon, Tab, Blanks };

// "','", "';'", "tab", "space" as --delimiter takes them.
std::optional<CsvDelimiter> DelimiterNamed(std::string_view name);

// The delimiter a first line shows, counting only what stands outside
// double quotes: the most frequent of comma, semicolon
// and tab (of equal counts, in that order), else blanks between fields; a
// comma for a line with none of them (a single name).
CsvDelimiter DelimiterOfLine(std::string_view line);

// The records of a CSV text with RFC 4180 quoting: fields separated by the
// delimiter, a field in double quotes may hold delimiters, line breaks and
// doubled quotes; blanks around an unquoted field are dropped, blank lines
// are skipped, and a UTF-8 byte order mark at the start is no text; in
// blank-separated text a line that starts with # is a comment. A quote
// out of place is a failure at its line and column.
//
// The text comes in chunks of any size, and each record goes to the sink
// as soon as it ends, so that a long source is never held whole. A
// failure of the sink stops the reading and is given back.
class CsvRecordReader {
 public:
  using Sink = std::function<Result<void>(const CsvRecord&)>;

  // Without a delimiter, the first line that is not blank chooses it
  // (DelimiterOfLine).
  CsvRecordReader(std::string_view label, std::optional<CsvDelimiter> delimiter, Sink sink);
  ~CsvRecordReader();
  CsvRecordReader(const CsvRecordReader&) = delete;
  CsvRecordReader& operator=(const CsvRecordReader&) = delete;

  Result<void> Feed(std::string_view bytes);
  // After the last chunk.
  Result<void> Finish();

  // The delimiter in use, once the first line has been read.
  std::optional<CsvDelimiter> Delimiter() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// All records of a whole text.
Result<std::vector<CsvRecord>> ReadCsvRecords(
    std::string_view text, std::string_view label,
    std::optional<CsvDelimiter> delimiter = CsvDelimiter::Comma);

// A field as a CSV writer must put it so that ReadCsvRecords gives it back,
// and that no reader takes it for fields of another delimiter.
std::string CsvField(std::string_view text);
