#include "platform/graphics/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Utf8Case {
  std::string Text;
  bool Valid;
  int Columns;
};

TEST(Utf8, ValidTextIsMeasuredInCharactersAndAnyOtherInBytes) {
  const Utf8Case cases[] = {
      {"", true, 0},
      {"Lyon", true, 4},
      {"Gen\xC3\xA8ve", true, 6},                             // è
      {"\xCE\x91\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1", true, 5},  // Αθήνα
      {"\xF0\x9F\x98\x80", true, 1},                          // a four-byte character
      {"Gen\xE8ve", false, 6},                                // Latin-1 è
      {"\xC0\xAF", false, 2},                                 // overlong
      {"\xED\xA0\x80", false, 3},                             // a surrogate
      {"\xF4\x90\x80\x80", false, 4},                         // beyond U+10FFFF
      {"ab\xC3", false, 3},                                   // cut short
  };
  for (const Utf8Case& c : cases) {
    EXPECT_EQ(IsValidUtf8(c.Text), c.Valid) << c.Text;
    EXPECT_EQ(TextColumns(c.Text), c.Columns) << c.Text;
  }
}

TEST(Utf8, ACutEndsOnACharacterBoundaryOfValidText) {
  const std::string geneve = "Gen\xC3\xA8ve";
  EXPECT_EQ(CutAtCharacter(geneve, 4), 3u);
  EXPECT_EQ(CutAtCharacter(geneve, 5), 5u);
  EXPECT_EQ(CutAtCharacter(geneve, 100), geneve.size());
  EXPECT_EQ(CutAtCharacter("Gen\xE8ve", 4), 4u);
}

}  // namespace
