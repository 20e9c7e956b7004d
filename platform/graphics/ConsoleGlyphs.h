#pragma once

#include <array>
#include <cstdint>
#include <span>

// The glyph of one character beyond ASCII: 8 rows, the highest bit leftmost.
struct ConsoleGlyph {
  char32_t Character;
  std::array<std::uint8_t, 8> Rows;
};

// The glyphs of a console font for Latin-1, Latin Extended-A, Greek,
// Cyrillic and common punctuation, in increasing order of character.
std::span<const ConsoleGlyph> ConsoleGlyphs();
