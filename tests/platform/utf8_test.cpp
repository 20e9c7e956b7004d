/*
 * Checks the text helpers against byte strings, valid UTF-8 beside malformed. Measuring, cutting
 * and lower-casing are each expected to fall back to single bytes on malformed text, so Latin-1
 * input still gets an answer.
 */
#include "platform/system/Utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/graphics/TextFit.h"

namespace {

struct Utf8Case {
  std::string Text;
  bool Valid;
  // The two spellings of Genève both give 6: seven bytes with a two-byte è, or six bytes counted
  // singly.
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
  // The è fills bytes 3 and 4, so a cut at 4 would split it and moves back to 3. A limit past the
  // end gives the whole length, 7.
  EXPECT_EQ(CutAtCharacter(geneve, 4), 3u);
  EXPECT_EQ(CutAtCharacter(geneve, 5), 5u);
  EXPECT_EQ(CutAtCharacter(geneve, 100), geneve.size());
  EXPECT_EQ(CutAtCharacter("Gen\xE8ve", 4), 4u);
}

TEST(Utf8, LowerCaseMakesCapitalsSmallInTheFontsScriptsAndOnlyAsciiInOtherBytes) {
  // ŁÓDŹ is split before each D because the hex escape would otherwise take that letter as another
  // digit. The × sits among the Latin capitals' code points yet must stay unchanged.
  const std::pair<std::string, std::string> cases[] = {
      {"Le Puy", "le puy"},
      {"\xC3\x89VIAN \xC3\x97", "\xC3\xA9vian \xC3\x97"},  // ÉVIAN ×
      {"\xC5\x81\xC3\x93"
       "D\xC5\xB9",
       "\xC5\x82\xC3\xB3"
       "d\xC5\xBA"},             // ŁÓDŹ
      {"\xC5\xB8", "\xC3\xBF"},  // Ÿ
      {"\xCE\x91\xCE\x98\xCE\x89\xCE\x9D\xCE\x91",
       "\xCE\xB1\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1"},  // ΑΘΉΝΑ
      {"\xD0\x9C\xD0\x9E\xD0\xA1\xD0\x9A\xD0\x92\xD0\x90\xD0\x81",
       "\xD0\xBC\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0\xD1\x91"},  // МОСКВАЁ
      // Cyrillic's paired capitals in each of their ranges, and a small
      // letter after one.
      {"\u0460\u0481\u048A\u04C1\u04D0\u052E", "\u0461\u0481\u048B\u04C2\u04D1\u052F"},
      {"GEN\xC8VE", "gen\xC8ve"},  // Latin-1 bytes
  };
  for (const auto& [text, lower] : cases) EXPECT_EQ(LowerCase(text), lower) << text;
  // One character each of one, two, three and four bytes.
  EXPECT_EQ(CodePoints("A\xC3\xA8\xE2\x80\xA6\xF0\x9F\x98\x80"), U"A\u00E8\u2026\U0001F600");
}

}  // namespace
