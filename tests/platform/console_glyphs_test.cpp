// Every glyph of the table beyond ASCII, drawn as a name would be drawn,
// against the glyph that the font file itself gives for that character.
// The font files are those that scripts/make-font-glyphs.py reads; where
// they are not installed, the test is skipped.
#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics/ConsoleGlyphs.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Framebuffer.h"
#include "platform/system/Utf8.h"

namespace {

using Rows = std::array<std::uint8_t, GlyphSize>;
using Font = std::map<char32_t, Rows>;

const char* const ConsoleFonts = "/usr/share/consolefonts";
const char* const FixedFont = "/usr/share/fonts/X11/misc/5x8.pcf.gz";

// In the generator's order: the first font that maps a character gives it.
const std::array<const char*, 4> Vga8Fonts = {"Uni2-VGA8.psf.gz", "Uni1-VGA8.psf.gz",
                                              "FullGreek-VGA8.psf.gz", "FullCyrSlav-VGA8.psf.gz"};

std::vector<std::uint8_t> Gunzip(const std::string& path) {
  std::vector<std::uint8_t> data;
  gzFile file = gzopen(path.c_str(), "rb");
  if (file == nullptr) return data;
  std::array<std::uint8_t, 65536> chunk{};
  int got = 0;
  while ((got = gzread(file, chunk.data(), chunk.size())) > 0) {
    data.insert(data.end(), chunk.begin(), chunk.begin() + got);
  }
  gzclose(file);
  return data;
}

std::uint32_t Little(const std::vector<std::uint8_t>& data, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int k = bytes - 1; k >= 0; --k) value = value << 8 | data.at(at + k);
  return value;
}

std::uint32_t Big(const std::vector<std::uint8_t>& data, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int k = 0; k < bytes; ++k) value = value << 8 | data.at(at + k);
  return value;
}

// An 8 x 8 PSF1 font: its glyphs and, for each character of its Unicode
// table, the glyph's index. A glyph's entry lists single characters, then
// after 0xFFFE sequences (which are not one character), up to 0xFFFF.
struct Psf {
  std::vector<Rows> Glyphs;
  std::map<char32_t, std::size_t> Index;
};

std::optional<Psf> ReadPsf(const std::string& path) {
  const std::vector<std::uint8_t> data = Gunzip(path);
  if (data.size() < 4 || data[0] != 0x36 || data[1] != 0x04 || data[3] != GlyphSize) {
    return std::nullopt;
  }
  Psf font;
  const std::size_t count = (data[2] & 1) ? 512 : 256;
  for (std::size_t g = 0; g < count; ++g) {
    Rows rows{};
    for (int r = 0; r < GlyphSize; ++r) rows[r] = data.at(4 + g * GlyphSize + r);
    font.Glyphs.push_back(rows);
  }
  std::size_t at = 4 + count * GlyphSize;
  for (std::size_t g = 0; g < count && (data[2] & 2); ++g) {
    bool sequences = false;
    for (;;) {
      const std::uint32_t unit = Little(data, at, 2);
      at += 2;
      if (unit == 0xFFFF) break;
      if (unit == 0xFFFE) sequences = true;
      if (!sequences) font.Index.emplace(unit, g);
    }
  }
  return font;
}

// The misc-fixed 5 x 8 PCF font: every glyph fills its 5 x 8 cell (ascent
// 7, descent 1), rows of 4 bytes, the highest bit and byte first. The cell
// sits at column 1 of ours.
std::optional<Font> ReadFixed(const std::string& path) {
  const std::vector<std::uint8_t> data = Gunzip(path);
  if (data.size() < 8 || Little(data, 0, 4) != 0x70636601) return std::nullopt;
  std::map<std::uint32_t, std::size_t> tables;
  for (std::uint32_t i = 0; i < Little(data, 4, 4); ++i) {
    tables[Little(data, 8 + 16 * i, 4)] = Little(data, 8 + 16 * i + 12, 4);
  }
  const std::size_t bitmaps = tables.at(1 << 3) + 4;
  const std::size_t glyphs = Big(data, bitmaps, 4);
  const std::size_t bits = bitmaps + 4 + 4 * glyphs + 16;
  std::size_t at = tables.at(1 << 5) + 4;
  const std::uint32_t firstCol = Big(data, at, 2), lastCol = Big(data, at + 2, 2);
  const std::uint32_t firstRow = Big(data, at + 4, 2), lastRow = Big(data, at + 6, 2);
  at += 10;
  Font font;
  for (std::uint32_t row = firstRow; row <= lastRow; ++row) {
    for (std::uint32_t col = firstCol; col <= lastCol; ++col, at += 2) {
      const std::uint32_t glyph = Big(data, at, 2);
      if (glyph == 0xFFFF) continue;
      const std::size_t offset = bits + Big(data, bitmaps + 4 + 4 * glyph, 4);
      Rows rows{};
      for (int r = 0; r < GlyphSize; ++r) rows[r] = data.at(offset + 4 * r) >> 1;
      font[row << 8 | col] = rows;
    }
  }
  return font;
}

// What the fonts give for each character: the first VGA8 font that maps it,
// but Greek, and a glyph that draws a Greek letter and no Latin one, from the
// fixed font, as the VGA8 fonts' bitmaps there belong to other characters.
std::optional<Font> ExpectedGlyphs() {
  const std::optional<Font> fixed = ReadFixed(FixedFont);
  if (!fixed) return std::nullopt;
  const auto greek = [](char32_t c) { return c >= 0x370 && c <= 0x3FF; };
  Font expected;
  for (const char* name : Vga8Fonts) {
    const std::optional<Psf> font = ReadPsf(std::string(ConsoleFonts) + "/" + name);
    if (!font) return std::nullopt;
    std::map<std::size_t, bool> latin, greekOnly;
    for (const auto& [c, glyph] : font->Index) {
      if (c < 0x370) latin[glyph] = true;
    }
    for (const auto& [c, glyph] : font->Index) {
      if (greek(c) && !latin.contains(glyph)) greekOnly[glyph] = true;
    }
    for (const auto& [c, glyph] : font->Index) {
      if (expected.contains(c)) continue;
      if (!greek(c) && !greekOnly.contains(glyph)) {
        expected[c] = font->Glyphs[glyph];
      } else if (const auto found = fixed->find(c); found != fixed->end()) {
        expected[c] = found->second;
      }
    }
  }
  return expected;
}

// The character drawn alone at the top-left corner, read back as rows.
Rows Drawn(char32_t character) {
  Framebuffer frame;
  frame.Clear();
  std::string text;
  AppendUtf8(text, character);
  DrawText(frame, 0, 0, text, 15);
  Rows rows{};
  for (int r = 0; r < GlyphSize; ++r) {
    for (int c = 0; c < GlyphSize; ++c) {
      if (frame.Row(r)[c] == 15) rows[r] |= static_cast<std::uint8_t>(0x80 >> c);
    }
  }
  return rows;
}

TEST(ConsoleGlyphs, EveryGlyphIsTheOneTheFontFileGives) {
  if (!std::filesystem::exists(ConsoleFonts) || !std::filesystem::exists(FixedFont)) {
    GTEST_SKIP() << "console-setup-linux or xfonts-base is not installed";
  }
  const std::optional<Font> expected = ExpectedGlyphs();
  ASSERT_TRUE(expected) << "a font file could not be read";
  for (const ConsoleGlyph& glyph : ConsoleGlyphs()) {
    const auto found = expected->find(glyph.Character);
    ASSERT_NE(found, expected->end()) << "U+" << std::hex << std::uint32_t(glyph.Character);
    EXPECT_EQ(Drawn(glyph.Character), found->second)
        << "U+" << std::hex << std::uint32_t(glyph.Character);
  }
}

TEST(ConsoleGlyphs, GreekIsDrawnWithItsOwnLetters) {
  // Alpha, theta and eta with tonos once had the bitmaps of sharp s, Phi and
  // a block element; each must differ from those.
  EXPECT_NE(Drawn(U'α'), Drawn(U'ß'));
  EXPECT_NE(Drawn(U'θ'), Drawn(U'Φ'));
  EXPECT_NE(Drawn(U'ή'), Drawn(U'▐'));
}

}  // namespace
