/*
 * Checks the text rules of a typed line: completing, erasing and adding keep UTF-8 characters
 * whole, and bytes that are not UTF-8 are erased one at a time.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/console/LineEditing.h"

namespace {

// Completion stops before a character that the candidates only begin alike.
TEST(SharedBeginning, WholeCharactersOnly) {
  EXPECT_EQ(SharedBeginning({"Lyon", "Lyonnais"}), "Lyon");
  // The two letters after the hyphen share their first byte, c3, which alone is no character, so
  // the common part ends at the hyphen.
  EXPECT_EQ(SharedBeginning({"Saint-\xc3\x89tienne", "Saint-\xc3\x88ze"}), "Saint-");
  EXPECT_EQ(SharedBeginning({"A\xe2\x80\x93x", "A\xe2\x80\x94y"}), "A");
  EXPECT_EQ(SharedBeginning({"Nice"}), "Nice");
  EXPECT_EQ(SharedBeginning({"Brest", "Dijon"}), "");
}

TEST(EraseLastCharacter, AWholeCharacterOrOneByteOfText) {
  struct Case {
    std::string Line;
    std::string Left;
  };
  for (const Case& c :
       std::vector<Case>{{"Ly\xc3\xa9", "Ly"}, {"ab", "a"}, {"", ""}, {"a\xff\xfe", "a\xff"}}) {
    std::string line = c.Line;
    EraseLastCharacter(line);
    EXPECT_EQ(line, c.Left) << c.Line;
  }
}

// A full line takes no character it cannot hold whole, and control bytes
// are never text.
TEST(AppendTypedByte, AFullLineNeverEndsInPartOfACharacter) {
  std::string line(MaxLineBytes - 1, 'a');
  // One byte is free and c3 opens a character of two, so it is refused while the one-byte b still
  // fits.
  EXPECT_FALSE(AppendTypedByte(line, '\xc3'));
  EXPECT_TRUE(AppendTypedByte(line, 'b'));
  EXPECT_FALSE(AppendTypedByte(line, 'c'));
  EXPECT_EQ(line.size(), MaxLineBytes);

  std::string room(MaxLineBytes - 2, 'a');
  EXPECT_TRUE(AppendTypedByte(room, '\xc3'));
  EXPECT_TRUE(AppendTypedByte(room, '\xa9'));
  EXPECT_TRUE(room.ends_with("\xc3\xa9"));

  std::string text = "x";
  EXPECT_FALSE(AppendTypedByte(text, '\t'));
  EXPECT_FALSE(AppendTypedByte(text, '\x7f'));
  EXPECT_EQ(text, "x");
}

}  // namespace
