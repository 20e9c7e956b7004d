#pragma once

#include <string_view>

#include "platform/system/ProgramUsage.h"

// The programs that take each picture option; every other program refuses
// the option with a line that names them.
inline constexpr PictureOptionTakers Takers{
    .Labels = "treemap, treemap80 and treemap_plain",
    .Key = "treemap_heat and treemap_relief",
    .Fit = "treemap_relief",
};

// A program's usage: what it draws and the picture options it takes; the
// one manual page tells of every program.
// keyAdds is what --help says that --key adds.
constexpr ProgramUsage UsageOf(std::string_view draws, PictureOptionSet takes = {},
                               std::string_view keyAdds = {}) {
  return {
      .Draws = draws, .Takes = takes, .Takers = Takers, .Manual = "treemap", .KeyAdds = keyAdds};
}
