#include "platform/system/Numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace {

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

std::optional<double> RealOf(std::string_view word) {
  if (!IsDecimalReal(word)) return std::nullopt;
  // strtod gives the double nearest to the text; a magnitude beyond every
  // double is no number we can hold, one below the smallest goes towards 0.
  const std::string text(word);
  const double value = std::strtod(text.c_str(), nullptr);
  if (std::isinf(value)) return std::nullopt;
  return value;
}

std::optional<long long> IntegerOf(std::string_view word) {
  // from_chars takes a minus sign but no plus sign.
  const bool plus = word.starts_with('+');
  if (plus) word.remove_prefix(1);
  if (plus && (word.empty() || !IsDigit(word.front()))) return std::nullopt;
  long long value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc{} || end != word.data() + word.size()) return std::nullopt;
  return value;
}

std::optional<int> WholeNumberIn(std::string_view text, int low, int high) {
  if (text.empty() || !IsDigit(text.front()) || (text.size() > 1 && text.front() == '0')) {
    return std::nullopt;
  }
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return value;
}
