/*
 * Checks the way from text to weight and back: which decimals are accepted, what is said about a
 * bad weight, and that a weight is written with as few digits as its 6-byte real needs. The last
 * test joins both directions over random values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>

#include "grapheditor/graph/Real48.h"
#include "interchange/WeightText.h"

namespace {

// The whole text must be one decimal number, with blanks allowed only around it. "12,5" and "1 2"
// are refused rather than read as 12, and so are the words and hex numbers that strtod would take.
TEST(ParseDecimal, TakesDecimalsOnly) {
  struct Case {
    const char* Text;
    std::optional<double> Value;
  };
  for (const Case& c : std::initializer_list<Case>{{"12", 12.0},
                                                   {" -2.5\t", -2.5},
                                                   {"+.5", 0.5},
                                                   {"5.", 5.0},
                                                   {"1e3", 1000.0},
                                                   {"1E-2", 0.01},
                                                   {"12,5", std::nullopt},
                                                   {"nan", std::nullopt},
                                                   {"inf", std::nullopt},
                                                   {"-Infinity", std::nullopt},
                                                   {"0x10", std::nullopt},
                                                   {"", std::nullopt},
                                                   {".", std::nullopt},
                                                   {"1e", std::nullopt},
                                                   {"+-1", std::nullopt},
                                                   {"1 2", std::nullopt}}) {
    EXPECT_EQ(ParseDecimal(c.Text), c.Value) << c.Text;
  }
}

TEST(WeightTextProblem, NamesWhatIsWrong) {
  // Set by the calls that accept their text, which return no message.
  double value = 0;
  EXPECT_EQ(WeightTextProblem("12,5", value), "weight \"12,5\" is not a number");
  EXPECT_EQ(WeightTextProblem("1e39", value),
            "weight 1e39 is beyond a graph file's range (up to about 1.7e38 either way)");
  EXPECT_EQ(WeightTextProblem("1e-60", value), "");
  EXPECT_EQ(value, 1e-60) << "a magnitude below the smallest 6-byte real is kept for rounding";
  EXPECT_EQ(WeightTextProblem("1.7e38", value), "");
  EXPECT_EQ(WeightTextProblem("-2", value), "weight \"-2\" is negative; a weight is 0 or more");
}

TEST(WeightText, WritesTheFewestDigitsOfTheSixByteReal) {
  struct Case {
    double Value;
    const char* Text;
  };
  for (const Case& c : std::initializer_list<Case>{{0, "0"},
                                                   {95, "95"},
                                                   {-2.5, "-2.5"},
                                                   {0.1, "0.1"},
                                                   {1.0 / 3, "0.3333333333335"},
                                                   {123456789012.0, "123456789012"},
                                                   {1e20, "100000000000000000000"},
                                                   {1e21, "1e+21"},
                                                   {0.000001, "0.000001"},
                                                   {1.5e-7, "1.5e-7"},
                                                   {LargestReal48, "1.701411834603e+38"}}) {
    // Rounded first, because the digits are those of the 6-byte real: a third comes out as
    // 0.3333333333335. Plain digits reach up to 1e20 and down to 0.000001; beyond that an exponent
    // is used.
    const double stored = *RoundToReal48(c.Value);
    EXPECT_EQ(WeightText(stored), c.Text) << c.Value;
  }
}

// For 6-byte reals all over the range: the text reads back to the same
// value, and one digit fewer would not.
TEST(WeightText, ReadsBackToTheSameValueWithNoDigitToSpare) {
  // A fixed seed, so every run tries the same 20000 values and a failure can be repeated.
  std::mt19937_64 random(48);
  for (int i = 0; i < 20000; ++i) {
    Real48 bytes;
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    const double value = DecodeReal48(bytes);
    const std::string text = WeightText(value);
    ASSERT_EQ(RoundToReal48(*ParseDecimal(text)), value) << text;
    std::string digits;
    // Collects the digits before the exponent, leaving out sign and point.
    for (const char c : text.substr(0, text.find('e'))) {
      if (c >= '0' && c <= '9') digits += c;
    }
    // Zeros at either end only place the point. For "0" find_first_not_of gives npos, which min
    // turns into the whole length, so nothing is left.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    while (!digits.empty() && digits.back() == '0') digits.pop_back();
    const std::size_t significant = digits.size();
    // Zero and one-digit values have no shorter form to try.
    if (significant <= 1) continue;
    char shorter[40];
    // %e prints one digit more than its precision, so significant - 2 gives one digit fewer than
    // the text: 2.5 has two, and precision 0 prints 2e+00.
    std::snprintf(shorter, sizeof shorter, "%.*e", static_cast<int>(significant) - 2, value);
    EXPECT_NE(RoundToReal48(std::strtod(shorter, nullptr)), value) << text << " " << shorter;
  }
}

}  // namespace
