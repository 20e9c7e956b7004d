#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "platform/RunTimeError.h"

// Every conversion from real to integer rounds to the nearest integer with
// halves away from zero, which is what std::round does.

// A stored node number or node count back to an integer; outside the 32-bit
// range (or not a number) it is run-time error 207.
inline std::int32_t RoundToInteger(double value, std::string_view location) {
  const double rounded = std::round(value);
  if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
        rounded <= std::numeric_limits<std::int32_t>::max())) {
    RaiseRunTimeError(InvalidRealOperation, location);
  }
  return static_cast<std::int32_t>(rounded);
}

// A screen coordinate, colour or cell index computed in reals. Values beyond
// the 16-bit range saturate so that far-off geometry stays far off.
inline std::int16_t RoundToPixel(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::round(value);
  if (rounded <= std::numeric_limits<std::int16_t>::min())
    return std::numeric_limits<std::int16_t>::min();
  if (rounded >= std::numeric_limits<std::int16_t>::max())
    return std::numeric_limits<std::int16_t>::max();
  return static_cast<std::int16_t>(rounded);
}
