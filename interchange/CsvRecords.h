#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "interchange/EdgeList.h"

// One record of a CSV text: its fields, unquoted, and the line it starts on.
struct CsvRecord {
  std::vector<std::string> Fields;
  int Line = 0;
};

// The records of a CSV text with RFC 4180 quoting: fields separated by
// commas, a field in double quotes may hold commas, line breaks and
// doubled quotes; blanks around an unquoted field are dropped, and blank
// lines are skipped. A quote out of place is a failure at its line and
// column.
Result<std::vector<CsvRecord>> ReadCsvRecords(std::string_view text, std::string_view label);

// A field as a CSV writer must put it so that ReadCsvRecords gives it back.
std::string CsvField(std::string_view text);
