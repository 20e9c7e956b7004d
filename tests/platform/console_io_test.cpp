/*
 * Pins the text forms of numbers on the console, in both directions. Output is checked through the
 * text a MemoryConsole collects, and input by giving it a script of lines and reading numbers from
 * it. A read that fails raises a RunTimeError, whose code tells a malformed number from the end of
 * input and whose location is the name the caller passed in.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/console/Console.h"
#include "platform/system/RunTimeError.h"
#include "support/MemoryConsole.h"

namespace {

// The width is fixed: a sign or blank, one digit, the point, ten decimals, E, the exponent's sign
// and two digits make 17. Negative zero gets the blank, like zero.
TEST(FormatReal, SeventeenCharacters) {
  const struct {
    double Value;
    const char* Text;
  } cases[] = {
      {5.0, " 5.0000000000E+00"},
      {-1.23456789e-3, "-1.2345678900E-03"},
      {0.0, " 0.0000000000E+00"},
      {-0.0, " 0.0000000000E+00"},
      {1.0, " 1.0000000000E+00"},
      {10000.0, " 1.0000000000E+04"},
      {0.1, " 1.0000000000E-01"},
      {123456.789, " 1.2345678900E+05"},
      // Rounding to ten decimals carries into a new exponent.
      {9.99999999996, " 1.0000000000E+01"},
      {-9.99999999996e-5, "-1.0000000000E-04"},
      {9.99999999994, " 9.9999999999E+00"},
      {1.7e38, " 1.7000000000E+38"},
      {2.9e-39, " 2.9000000000E-39"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatReal(c.Value), c.Text);
    EXPECT_EQ(FormatReal(c.Value).size(), 17u);
  }
}

TEST(ConsoleWrites, IntegersAndLines) {
  MemoryConsole console("");
  WriteInteger(console, 0);
  WriteLine(console, " ");
  WriteInteger(console, -42);
  WriteLine(console);
  WriteInteger(console, 20);
  // Integers are written without padding; the blank after 20 is the sign place of the real.
  WriteReal(console, 2.5);
  EXPECT_EQ(console.Output(), "0 \n-42\n20 2.5000000000E+00");
}

// Each read uses up its whole line, so "apples" is dropped and the next read starts at -7. The
// first word must be a number to its end, which is why +3x fails instead of giving 3.
TEST(ReadInteger, TakesTheFirstWordOfTheFirstNonBlankLine) {
  MemoryConsole console("\n   \n\t  12 apples\n-7\n+3x y\n");
  EXPECT_EQ(ReadInteger(console, "Test"), 12);
  EXPECT_EQ(ReadInteger(console, "Test"), -7);
  try {
    ReadInteger(console, "NewGraph");
    FAIL() << "3x is no integer";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.Code, NotANumber);
    EXPECT_EQ(error.Location, "NewGraph");
  }
}

TEST(ReadInteger, Limits) {
  MemoryConsole console("9223372036854775807\n-9223372036854775808\n+0\n");
  EXPECT_EQ(ReadInteger(console, "Test"), std::numeric_limits<long long>::max());
  EXPECT_EQ(ReadInteger(console, "Test"), std::numeric_limits<long long>::min());
  EXPECT_EQ(ReadInteger(console, "Test"), 0);
}

// Gives 0 when the read succeeds, so input that is wrongly accepted shows up as 0 against the
// expected code.
int ErrorCodeOfReadInteger(const std::string& input) {
  MemoryConsole console(input);
  try {
    ReadInteger(console, "Test");
  } catch (const RunTimeError& error) {
    return error.Code;
  }
  return 0;
}

int ErrorCodeOfReadReal(const std::string& input) {
  MemoryConsole console(input);
  try {
    ReadReal(console, "Test");
  } catch (const RunTimeError& error) {
    return error.Code;
  }
  return 0;
}

// The two 19-digit values lie one step outside the range of long long, so overflow is refused and
// not wrapped or clamped.
TEST(ReadInteger, RefusesWhatIsNoInteger) {
  for (const char* input :
       {"x\n", "1.5\n", "-\n", "+\n", "1e3\n", "0x10\n", "--1\n", "9223372036854775808\n",
        "-9223372036854775809\n", "99999999999999999999999\n", "12,5\n"}) {
    EXPECT_EQ(ErrorCodeOfReadInteger(input), NotANumber) << input;
  }
}

TEST(ReadInteger, EndOfInputIsError100AtTheCallersOperation) {
  MemoryConsole console("\n  \n");
  try {
    ReadInteger(console, "NewGraph");
    FAIL();
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.Code, EndOfInput);
    EXPECT_EQ(error.Location, "NewGraph");
  }
}

// A carriage return counts as blank, and digits may be missing on one side of the point. A value
// too small for a double, such as 1e-400, becomes 0 without an error.
TEST(ReadReal, DecimalForms) {
  const struct {
    const char* Input;
    double Value;
  } cases[] = {
      {"5\n", 5.0},          {"-2.5\n", -2.5},  {"+.5\n", 0.5},
      {"3.\n", 3.0},         {"1e3\n", 1000.0}, {"1.5E-2 and more\n", 0.015},
      {"  \n 7E+1\n", 70.0}, {"0.1\r\n", 0.1},  {"-0\n", -0.0},
      {"1e-400\n", 0.0},     {"1e38\n", 1e38},  {"000012.50\n", 12.5},
  };
  for (const auto& c : cases) {
    MemoryConsole console(c.Input);
    EXPECT_EQ(ReadReal(console, "Test"), c.Value) << c.Input;
  }
}

// Too large a value is refused, unlike too small a one. The words for infinity and NaN and the
// hexadecimal form are refused too, although strtod would take them, and a point or an exponent
// needs digits.
TEST(ReadReal, RefusesWhatIsNoDecimalReal) {
  for (const char* input : {"nan\n", "NaN\n", "inf\n", "-infinity\n", "0x1p3\n", "1e\n", "1e+\n",
                            ".\n", "-.\n", "e5\n", "1.2.3\n", "1e400\n", "5kg\n", "1,5\n"}) {
    EXPECT_EQ(ErrorCodeOfReadReal(input), NotANumber) << input;
  }
  EXPECT_EQ(ErrorCodeOfReadReal(""), EndOfInput);
}

}  // namespace
