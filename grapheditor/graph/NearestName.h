#pragma once

#include <span>
#include <string>
#include <string_view>

// How many single-byte insertions, deletions and substitutions turn one
// text into the other.
std::size_t EditDistance(std::string_view from, std::string_view to);

// The line that suggests the names nearest to a misspelt name:
// "Did you mean A?" or "Did you mean A, B or C?", the names (up to five)
// whose folded form (FoldedText) is fewest edits, at most two, from the
// text's; empty when none is.
std::string DidYouMean(std::string_view typed, std::span<const std::string> names);
