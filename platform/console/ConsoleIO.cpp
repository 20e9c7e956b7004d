/*
 * Formats values for a Console and parses words read from it. Both number readers take their text
 * from ReadWord and turn a parser's empty result into NotANumber. Errors leave here with the
 * caller's location, also those that ReadLine raised, whose code is kept.
 */
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/console/Console.h"
#include "platform/system/Numbers.h"
#include "platform/system/RunTimeError.h"

void WriteLine(Console& console, std::string_view text) {
  console.Write(text);
  console.Write("\n");
}

void WriteInteger(Console& console, long long value) { console.Write(std::to_string(value)); }

std::string FormatReal(double value) {
  // Padded to 17 characters, the width of a finite value with a two-digit exponent.
  if (std::isnan(value)) return std::string(14, ' ') + "NAN";
  if (std::isinf(value)) return std::string(13, ' ') + (value < 0 ? "-INF" : "+INF");
  // Negative zero is shown as zero.
  if (value == 0) value = 0;
  // printf rounds the exact binary value to ten decimals and carries a
  // rounding of 9.99... into the next exponent by itself.
  char text[40];
  // A three-digit exponent, as in 1E+100, makes the result 18 characters long. The sign is left
  // out here, since its column is filled even for positive values.
  std::snprintf(text, sizeof text, "%.10E", std::fabs(value));
  std::string real(1, std::signbit(value) ? '-' : ' ');
  real += text;
  return real;
}

void WriteReal(Console& console, double value) { console.Write(FormatReal(value)); }

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

}  // namespace

std::string ReadWord(Console& console, std::string_view location) {
  try {
    for (;;) {
      const std::string line = console.ReadLine();
      std::size_t start = 0;
      while (start < line.size() && IsBlank(line[start])) ++start;
      // An empty or blank line holds no word, so only a word or an error ends the loop.
      if (start == line.size()) continue;
      std::size_t end = start;
      while (end < line.size() && !IsBlank(line[end])) ++end;
      // The line "  12 34" gives "12"; the 34 is gone for the next read.
      return line.substr(start, end - start);
    }
  } catch (const RunTimeError& error) {
    RaiseRunTimeError(error.Code, location);
  }
}

long long ReadInteger(Console& console, std::string_view location) {
  const std::optional<long long> value = IntegerOf(ReadWord(console, location));
  if (!value) RaiseRunTimeError(NotANumber, location);
  return *value;
}

double ReadReal(Console& console, std::string_view location) {
  const std::optional<double> value = RealOf(ReadWord(console, location));
  if (!value) RaiseRunTimeError(NotANumber, location);
  return *value;
}
