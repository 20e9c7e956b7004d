/*
 * Checks ReadCsvRecords, which splits text into records with their line numbers, and CsvField,
 * which writes one field so that the reader gives it back unchanged. The tests cover quoting, the
 * agreement between plain and quoted lines under each delimiter used here, the place named in an
 * error, and a round trip through both functions. Records unwraps a successful read for the tests
 * that expect one.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "interchange/CsvRecords.h"

namespace {

using Fields = std::vector<std::string>;

// A failed read is reported here and gives no records, so the caller's ASSERT on the size then
// stops the test before it indexes into them.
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
  // Blanks around an unquoted field are dropped; those inside quotes are kept.
  EXPECT_EQ(records[1].Fields, (Fields{"padded", " kept ", "two\nlines"}));
  EXPECT_EQ(records[2].Fields, (Fields{"", "last"}));
  // Blank lines and line breaks inside quotes count in the line numbers.
  EXPECT_EQ(records[0].Line, 1);
  EXPECT_EQ(records[1].Line, 3);
  EXPECT_EQ(records[2].Line, 5);
}

// A line without quotes is split without the parser's state machine; the
// same line with a quoted field after it goes through the parser, and
// must give the same fields before that one.
TEST(CsvRecords, PlainLinesSplitAsTheParserSplitsThem) {
  struct Case {
    CsvDelimiter Delimiter;
    const char* Line;
    // A delimiter and a quoted x, appended to Line to send the same text through the parser.
    const char* Quoted;
  };
  for (const Case& c :
       std::initializer_list<Case>{{CsvDelimiter::Comma, "a,b,1", ",\"x\""},
                                   {CsvDelimiter::Comma, "  a ,\tb\t, 1 ", ",\"x\""},
                                   {CsvDelimiter::Comma, ",,", ",\"x\""},
                                   {CsvDelimiter::Comma, "a,,b,", ",\"x\""},
                                   {CsvDelimiter::Comma, "a b;c\td", ",\"x\""},
                                   {CsvDelimiter::Semicolon, " a ; b ;3,5", ";\"x\""},
                                   {CsvDelimiter::Tab, "a\t b \t\t", "\t\"x\""},
                                   {CsvDelimiter::Tab, "\t", "\t\"x\""},
                                   {CsvDelimiter::Blanks, "a  b\t\tc ", " \"x\""},
                                   {CsvDelimiter::Blanks, "   a", " \"x\""},
                                   {CsvDelimiter::Blanks, "a{'weight': 4}", " \"x\""}}) {
    // After a first line, which alone may be passed over as blank.
    const std::string plain = "h\n" + std::string(c.Line) + "\n";
    const std::string quoted = "h\n" + std::string(c.Line) + c.Quoted + "\n";
    auto fast = ReadCsvRecords(plain, "t.csv", c.Delimiter);
    const auto parsed = ReadCsvRecords(quoted, "t.csv", c.Delimiter);
    ASSERT_TRUE(fast.Ok() && parsed.Ok()) << c.Line;
    ASSERT_EQ(parsed->size(), 2u) << c.Line;
    // Drops the record of the first line, h, so that only the line under test is left.
    fast->erase(fast->begin());
    Fields expected = parsed->back().Fields;
    ASSERT_EQ(expected.back(), "x") << c.Line;
    // Takes off the added x. For ",," the parser gives three empty fields and x, so three empty
    // fields are expected of the plain line.
    expected.pop_back();
    // Nothing but blanks and delimiters before a field is no record.
    if (std::all_of(expected.begin(), expected.end(),
                    [](const std::string& f) { return f.empty(); }) &&
        c.Delimiter == CsvDelimiter::Blanks) {
      EXPECT_TRUE(fast->empty()) << c.Line;
      continue;
    }
    // With a delimiter other than blanks, a line of delimiters alone is still one record of empty
    // fields.
    ASSERT_EQ(fast->size(), 1u) << c.Line;
    EXPECT_EQ(fast->front().Fields, expected) << c.Line;
  }
  // Lines of blanks alone are no record, between records and at the end.
  const auto blank = ReadCsvRecords("a,b\n  \n\t\nc,d\n \t", "t.csv", CsvDelimiter::Comma);
  ASSERT_TRUE(blank.Ok());
  ASSERT_EQ(blank->size(), 2u);
  EXPECT_EQ(blank->back().Line, 4);
}

TEST(CsvRecords, AQuoteOutOfPlaceFailsAtItsLineAndColumn) {
  struct Case {
    const char* Text;
    const char* Message;
  };
  // Columns count from 1: in ab"c the quote is character 3, and in a,"b"c the stray c is character
  // 6. An unclosed quote is reported at the line where its field starts, not at the end of the
  // text where it is noticed.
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
    // An empty line means that no field has been written yet, so the first name must not be an
    // empty one.
    if (!line.empty()) line += ',';
    line += CsvField(name);
  }
  EXPECT_EQ(CsvField("plain"), "plain");
  EXPECT_EQ(CsvField("say \"hi\""), "\"say \"\"hi\"\"\"");
  const std::vector<CsvRecord> records = Records(line + "\n");
  ASSERT_EQ(records.size(), 1u);
  // The names include blanks at either end, a comma, a quote and a line break, each of which would
  // be lost or would split the field if written bare.
  EXPECT_EQ(records[0].Fields, names);
}

}  // namespace
