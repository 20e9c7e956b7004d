#pragma once

#include <optional>
#include <string>
#include <string_view>

// A weight as written in a source: [sign] digits [. digits] [e [sign]
// digits], blanks around it allowed; nan, inf and hex forms are no
// numbers. The double nearest to the text, or nullopt.
std::optional<double> ParseDecimal(std::string_view text);

// What is wrong with a weight's text: it is no number, or it lies beyond
// the 6-byte real's range; empty when it is a weight. value is set when it
// is one.
std::string WeightTextProblem(std::string_view text, double& value);

// The fewest significant digits that read back, through the nearest double,
// to the same 6-byte real; plain decimals from 1e-6 up to 1e21, exponent
// form beyond.
std::string WeightText(double value);
