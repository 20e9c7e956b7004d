#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The bar's 16-pixel font, read from a hex font: one line per character,
// its code point in hex, ':', and the glyph's 16 rows in hex digits, 32 of
// them for a glyph 8 pixels wide and 64 for one 16 pixels wide.
struct BarFont {
  struct Entry {
    char32_t CodePoint = 0;
    std::uint32_t Offset = 0;  // into Bits
    std::uint8_t Width = 0;    // 8 or 16
  };
  // Sorted by code point, one entry each.
  std::vector<Entry> Entries;
  std::vector<std::uint8_t> Bits;
};

// Where the window looks for the font.
inline constexpr char BarFontFile[] = "/usr/share/unifont/unifont.hex";
inline constexpr int BarGlyphHeight = 16;

// A glyph of the font: BarGlyphHeight rows of Width / 8 bytes each, the
// highest bit leftmost.
struct BarGlyph {
  const std::uint8_t* Rows = nullptr;
  int Width = 0;
};

// The glyphs of a hex font's text. A line that is not a code point up to
// U+10FFFF with 32 or 64 hex digits is left out, and of two lines for one
// code point the first counts.
BarFont ParseHexFont(std::string_view text);

// The font in the file; no glyphs when it cannot be read.
BarFont LoadHexFont(const std::string& path);

std::optional<BarGlyph> FindGlyph(const BarFont& font, char32_t character);
