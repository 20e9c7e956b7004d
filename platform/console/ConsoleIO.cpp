#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

#include "platform/console/Console.h"
#include "platform/system/RunTimeError.h"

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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Digits from position i on; returns how many.
std::size_t SkipDigits(std::string_view word, std::size_t& i) {
  const std::size_t start = i;
  while (i < word.size() && IsDigit(word[i])) ++i;
  return i - start;
}

}  // namespace

bool IsDecimalReal(std::string_view word) {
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

std::optional<long long> IntegerOf(std::string_view word) {
  std::size_t i = 0;
  const bool negative = !word.empty() && word[0] == '-';
  if (!word.empty() && (word[0] == '+' || word[0] == '-')) ++i;
  const std::size_t first = i;
  if (SkipDigits(word, i) == 0 || i != word.size()) return std::nullopt;
  // Accumulated towards the negative side, which holds one value more.
  long long value = 0;
  constexpr long long lowest = std::numeric_limits<long long>::min();
  for (std::size_t d = first; d < word.size(); ++d) {
    const int digit = word[d] - '0';
    if (value < (lowest + digit) / 10) return std::nullopt;
    value = value * 10 - digit;
  }
  if (!negative) {
    if (value == lowest) return std::nullopt;
    value = -value;
  }
  return value;
}

std::optional<double> RealOf(std::string_view word) {
  if (!IsDecimalReal(word)) return std::nullopt;
  // strtod gives the double nearest to the text; a magnitude beyond every
  // double is no number we can hold, one below the smallest goes towards 0.
  const std::string text(word);
  const double value = std::strtod(text.c_str(), nullptr);
  if (std::isinf(value)) return std::nullopt;
  return value;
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
