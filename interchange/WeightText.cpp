#include "interchange/WeightText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "grapheditor/graph/Real48.h"
#include "interchange/EdgeList.h"
#include "platform/system/Numbers.h"

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// A decimal from its significant digits d1 d2 ... and the power of ten of d1.
std::string Rendered(bool negative, const std::string& digits, int exponent) {
  std::string text = negative ? "-" : "";
  const int count = static_cast<int>(digits.size());
  if (exponent >= 21 || exponent < -6) {
    text += digits[0];
    if (count > 1) {
      text += '.';
      text += digits.substr(1);
    }
    text += exponent < 0 ? "e-" : "e+";
    return text + std::to_string(std::abs(exponent));
  }
  if (exponent < 0)
    return text + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  if (count <= exponent + 1)
    return text + digits + std::string(static_cast<std::size_t>(exponent + 1 - count), '0');
  return text + digits.substr(0, static_cast<std::size_t>(exponent + 1)) + "." +
         digits.substr(static_cast<std::size_t>(exponent + 1));
}

}  // namespace

std::optional<double> ParseDecimal(std::string_view text) {
  text = Trimmed(text);
  if (!IsDecimalReal(text)) return std::nullopt;
  // strtod gives the double nearest to the text and reads no further than
  // the checked form, so the copy ends the number.
  const std::string copy(text);
  return std::strtod(copy.c_str(), nullptr);
}

std::string WeightTextProblem(std::string_view text, double& value) {
  const std::optional<double> parsed = ParseDecimal(text);
  if (!parsed) return "weight " + ShownText(text) + " is not a number";
  if (*parsed < 0) {
    return "weight " + ShownText(text) + " is negative; a weight is 0 or more";
  }
  if (!RoundToReal48(*parsed)) {
    return "weight " + ShownText(Trimmed(text), false) + " is beyond a graph file's range (" +
           Real48RangeText + ")";
  }
  value = *parsed;
  return {};
}

std::string WeightText(double value) {
  if (value == 0) return "0";
  char buffer[40];
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, std::fabs(value));
    const std::optional<double> back = RoundToReal48(std::strtod(buffer, nullptr));
    if (back && *back == std::fabs(value)) break;
  }
  // buffer holds d.ddde[+-]xx: the digits without the point and trailing
  // zeros, and the power of ten of the first one.
  const std::string scientific = buffer;
  const std::size_t e = scientific.find('e');
  std::string significant;
  for (std::size_t i = 0; i < e; ++i) {
    if (scientific[i] != '.') significant += scientific[i];
  }
  while (significant.size() > 1 && significant.back() == '0') significant.pop_back();
  const std::optional<long long> exponent = IntegerOf(std::string_view(scientific).substr(e + 1));
  return Rendered(value < 0, significant, static_cast<int>(exponent.value_or(0)));
}
