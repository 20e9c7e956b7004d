#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

// Every conversion from real to integer rounds to the nearest integer with
// halves away from zero, which is what std::round does.

// A node count stored as a real back to an integer; nullopt outside the
// 32-bit range or for a value that is not a number, which the file layer
// reports as run-time error 207.
inline std::optional<std::int32_t> RoundToInteger(double value) {
  const double rounded = std::round(value);
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
        rounded <= std::numeric_limits<std::int32_t>::max())) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(rounded);
}

// A screen coordinate, colour or cell index computed in reals. Values beyond
// the 16-bit range saturate so that far-off geometry stays far off.
// Within the range the integer part is cut off by the conversion and the
// fraction left is exact, so no call to std::round is needed: the relief
// rounds tens of thousands of vertices a picture.
inline std::int16_t RoundToPixel(double value) {
  if (std::isnan(value)) return 0;
  if (value <= std::numeric_limits<std::int16_t>::min())
    return std::numeric_limits<std::int16_t>::min();
  if (value >= std::numeric_limits<std::int16_t>::max())
    return std::numeric_limits<std::int16_t>::max();
  // Without branches: the fractions of the relief's vertices fall either
  // way at random, which a branch would guess wrong half the time.
  const int whole = static_cast<int>(value);
  const double fraction = value - whole;
  return static_cast<std::int16_t>(whole + (fraction >= 0.5) - (fraction <= -0.5));
}
