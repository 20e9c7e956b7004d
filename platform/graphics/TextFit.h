#pragma once

#include <string>
#include <string_view>

// How many 8-pixel cells the text takes: its characters when it is valid
// UTF-8, else its bytes.
int TextColumns(std::string_view text);

// The text cut to at most columns 8-pixel cells: whole when it fits, else
// its first columns - 1 characters and a '~' that marks the cut. Empty when
// not even the mark fits.
std::string CutToColumns(std::string_view text, int columns);
