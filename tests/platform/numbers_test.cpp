/*
 * Runs two number parsers over tables of words, where an empty optional marks a word that must be
 * refused.
 */
#include "platform/system/Numbers.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(IntegerOf, TakesOneSignAndSixtyFourBitsOnly) {
  struct Case {
    const char* Word;
    std::optional<long long> Value;
  };
  // The lowest value has a magnitude one above the highest, so 9223372036854775808 is taken with a
  // minus sign and refused without one. A second sign, a lone sign, a blank or a trailing letter
  // is refused as well.
  for (const Case& c : std::initializer_list<Case>{
           {"42", 42},
           {"+7", 7},
           {"-0", 0},
           {"-9223372036854775808", std::numeric_limits<long long>::min()},
           {"9223372036854775807", std::numeric_limits<long long>::max()},
           {"9223372036854775808", std::nullopt},
           {"+-5", std::nullopt},
           {"-+5", std::nullopt},
           {"++5", std::nullopt},
           {"+", std::nullopt},
           {"-", std::nullopt},
           {"", std::nullopt},
           {"5x", std::nullopt},
           {" 5", std::nullopt},
       }) {
    EXPECT_EQ(IntegerOf(c.Word), c.Value) << c.Word;
  }
}

TEST(WholeNumberIn, TakesPlainDigitsInsideTheRange) {
  struct Case {
    const char* Text;
    std::optional<int> Value;
  };
  // Both ends of 1 to 16 belong to the range. 007 is refused for its leading zeros although 7
  // would fit.
  for (const Case& c : std::initializer_list<Case>{
           {"1", 1},
           {"16", 16},
           {"0", std::nullopt},
           {"17", std::nullopt},
           {"007", std::nullopt},
           {"+3", std::nullopt},
           {"-1", std::nullopt},
           {"3 ", std::nullopt},
           {"99999999999", std::nullopt},
           {"", std::nullopt},
       }) {
    EXPECT_EQ(WholeNumberIn(c.Text, 1, 16), c.Value) << c.Text;
  }
}

}  // namespace
