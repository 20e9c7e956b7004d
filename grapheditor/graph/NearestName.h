#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// How many single-byte insertions, deletions and substitutions turn one
// text into the other.
std::size_t EditDistance(std::string_view from, std::string_view to);

// The name nearest to a misspelt text, when it is at most mostEdits edits
// away and not the text itself; the first such name of the list on a tie.
std::optional<std::string> NearestName(std::string_view typed,
                                       const std::vector<std::string>& names,
                                       std::size_t mostEdits = 2);
