#pragma once

#include <string>
#include <string_view>

// The prefix followed by the number ("N12"). Appended, not concatenated: an
// optimised g++ sees a false overlap in "N" + std::to_string(i).
inline std::string NumberedName(std::string_view prefix, int number) {
  std::string name(prefix);
  name += std::to_string(number);
  return name;
}
