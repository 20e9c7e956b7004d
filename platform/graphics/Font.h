#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/graphics/Framebuffer.h"

inline constexpr int GlyphSize = 8;

// The 8 x 8 bitmap of a byte, one byte per row, the highest bit leftmost.
// Printable ASCII has its letter; every other byte shows as a hollow box,
// so that a name with such a byte still shows where it is.
const std::array<std::uint8_t, GlyphSize>& Glyph(unsigned char byte);

// The bitmap of a character: ASCII as Glyph gives it, the letters and signs
// of the console font beyond it, and the hollow box for any other.
const std::array<std::uint8_t, GlyphSize>& CharacterGlyph(char32_t character);

// The text with its top-left corner at (x, y), one 8-pixel cell per
// character when the text is valid UTF-8 and per byte else, setting the
// glyphs' pixels in the colour and touching nothing else. Clipped.
void DrawText(Framebuffer& frame, int x, int y, std::string_view text, int color);
