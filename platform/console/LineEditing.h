#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/system/NameLimit.h"

// The editing that the terminal's line editor and explore mode's typed
// origin share: what a line may hold, and how it grows and shrinks and is
// completed.

// A line holds at most this many bytes.
inline constexpr std::size_t MaxLineBytes = MaxNameBytes;

// The longest beginning that all the candidates share, cut back to whole
// characters. Needs at least one candidate.
std::string SharedBeginning(const std::vector<std::string_view>& candidates);

// Takes the last character off the line: a whole UTF-8 character, or the
// last byte of a line that is not UTF-8.
void EraseLastCharacter(std::string& line);

// Adds a typed byte of text to the line, as long as the whole character it
// begins still fits in MaxLineBytes, so that a full line never ends in part
// of a character; control bytes are no text. False when the byte is not
// taken.
bool AppendTypedByte(std::string& line, char byte);
