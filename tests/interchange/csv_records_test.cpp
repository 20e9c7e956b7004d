/*
 * Checks the CSV reader and the field writer against each other: what the reader makes of quotes,
 * blanks and line breaks, where it places its errors, and that fields written by CsvField come
 * back unchanged.
 */
#include <gtest/gtest.h>

#include "interchange/CsvRecords.h"

namespace {

using Fields = std::vector<std::string>;

std::vector<CsvRecord> Records(std::string_view text) {
  auto read = ReadCsvRecords(text, "t.csv");
  if (!read) {
    ADD_FAILURE() << read.Error().Reason;
    return {};
  }
  return *read;
}

TEST(CsvRecords, FollowsTheQuotingOfCsv) {
  const std::vector<CsvRecord> records = Records(
      "a,\"b,c\",\"say \"\"hi\"\"\"\r\n"
      "\n"
      "  padded ,\" kept \",\"two\nlines\"\n"
      "\"\",last");
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].Fields, (Fields{"a", "b,c", "say \"hi\""}));
  EXPECT_EQ(records[1].Fields, (Fields{"padded", " kept ", "two\nlines"}));
  EXPECT_EQ(records[2].Fields, (Fields{"", "last"}));
  // Blank lines and line breaks inside quotes count in the line numbers.
  EXPECT_EQ(records[0].Line, 1);
  EXPECT_EQ(records[1].Line, 3);
  EXPECT_EQ(records[2].Line, 5);
}

TEST(CsvRecords, AQuoteOutOfPlaceFailsAtItsLineAndColumn) {
  struct Case {
    const char* Text;
    const char* Message;
  };
  // Columns count from 1: in ab"c the quote is the third character, hence 2:3. An unclosed quote
  // gives the line where its field opens and no column.
  for (const Case& c : std::initializer_list<Case>{
           {"a,b\nab\"c,1\n",
            "t.csv:2:3: a quote inside a field that does not start with one; quote the whole "
            "field and double the quotes in it"},
           {"a,\"b\"c\n", "t.csv:1:6: text after the closing quote of a field"},
           {"a,b\n\"x,\ny\n", "t.csv:2: the quoted field on this line has no closing quote"}}) {
    auto read = ReadCsvRecords(c.Text, "t.csv");
    ASSERT_FALSE(read.Ok()) << c.Text;
    EXPECT_EQ(read.Error().Reason, c.Message);
  }
}

TEST(CsvField, QuotesWhatTheReaderWouldChange) {
  const Fields names{"plain", "a,b", "say \"hi\"", " lead", "trail\t", "two\nlines", "", "é"};
  std::string line;
  for (const std::string& name : names) {
    // An empty line means the first field, which holds because the first name, plain, is not
    // empty.
    if (!line.empty()) line += ',';
    line += CsvField(name);
  }
  EXPECT_EQ(CsvField("plain"), "plain");
  EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
  const std::vector<CsvRecord> records = Records(line + "\n");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Fields, names);
}

}  // namespace
