#pragma once

#include <string>
#include <string_view>

// The text cut to at most columns 8-pixel cells: whole when it fits, else
// its first columns - 1 characters and a '~' that marks the cut. Empty when
// not even the mark fits.
std::string CutToColumns(std::string_view text, int columns);
