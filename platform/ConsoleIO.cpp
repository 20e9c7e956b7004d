#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/Console.h"
#include "platform/RunTimeError.h"

void WriteLine(Console& console, std::string_view text) {
  console.Write(text);
  console.Write("\n");
}

void WriteInteger(Console& console, long long value) { console.Write(std::to_string(value)); }

std::string FormatReal(double value) {
  if (std::isnan(value)) return std::string(14, ' ') + "NAN";
  if (std::isinf(value)) return std::string(13, ' ') + (value < 0 ? "-INF" : "+INF");
  // Negative zero is shown as zero.
  if (value == 0) value = 0;
  // printf rounds the exact binary value to ten decimals and carries a
  // rounding of 9.99... into the next exponent by itself.
  char text[40];
  std::snprintf(text, sizeof text, "%.10E", std::fabs(value));
  std::string real(1, std::signbit(value) ? '-' : ' ');
  real += text;
  return real;
}

void WriteReal(Console& console, double value) { console.Write(FormatReal(value)); }

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

// The first blank-separated word of the first line that holds one. End of
// input is reported at the caller's operation.
std::string ReadWord(Console& console, std::string_view location) {
  try {
    for (;;) {
      const std::string line = console.ReadLine();
      std::size_t start = 0;
      while (start < line.size() && IsBlank(line[start])) ++start;
      if (start == line.size()) continue;
      std::size_t end = start;
      while (end < line.size() && !IsBlank(line[end])) ++end;
      return line.substr(start, end - start);
    }
  } catch (const RunTimeError& error) {
    RaiseRunTimeError(error.Code, location);
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits from position i on; returns how many.
std::size_t SkipDigits(const std::string& word, std::size_t& i) {
  const std::size_t start = i;
  while (i < word.size() && IsDigit(word[i])) ++i;
  return i - start;
}

// [sign] digits [. digits] [(e|E) [sign] digits], with at least one digit
// before the exponent; nothing else (no nan, inf or hex forms).
bool IsDecimalReal(const std::string& word) {
  std::size_t i = 0;
  if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
  std::size_t digits = SkipDigits(word, i);
  if (i < word.size() && word[i] == '.') {
    ++i;
    digits += SkipDigits(word, i);
  }
  if (digits == 0) return false;
  if (i < word.size() && (word[i] == 'e' || word[i] == 'E')) {
    ++i;
    if (i < word.size() && (word[i] == '+' || word[i] == '-')) ++i;
    if (SkipDigits(word, i) == 0) return false;
  }
  return i == word.size();
}

}  // namespace

long long ReadInteger(Console& console, std::string_view location) {
  const std::string word = ReadWord(console, location);
  std::size_t i = 0;
  const bool negative = word[0] == '-';
  if (word[0] == '+' || word[0] == '-') ++i;
  if (SkipDigits(word, i) == 0 || i != word.size()) RaiseRunTimeError(NotANumber, location);
  // Accumulated towards the negative side, which holds one value more.
  long long value = 0;
  constexpr long long lowest = std::numeric_limits<long long>::min();
  for (std::size_t d = negative || word[0] == '+' ? 1 : 0; d < word.size(); ++d) {
    const int digit = word[d] - '0';
    if (value < (lowest + digit) / 10) RaiseRunTimeError(NotANumber, location);
    value = value * 10 - digit;
  }
  if (!negative) {
    if (value == lowest) RaiseRunTimeError(NotANumber, location);
    value = -value;
  }
  return value;
}

double ReadReal(Console& console, std::string_view location) {
  const std::string word = ReadWord(console, location);
  if (!IsDecimalReal(word)) RaiseRunTimeError(NotANumber, location);
  // strtod gives the double nearest to the text; a magnitude beyond every
  // double is no number we can hold, one below the smallest goes towards 0.
  errno = 0;
  const double value = std::strtod(word.c_str(), nullptr);
  if (std::isinf(value)) RaiseRunTimeError(NotANumber, location);
  return value;
}
