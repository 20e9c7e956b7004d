#include "platform/window/ExploreBar.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "platform/graphics/Font.h"
#include "platform/system/Utf8.h"

namespace {

// One character of the text: its bytes, and the glyph it shows.
struct BarCharacter {
  std::string_view Bytes;
  const std::array<std::uint8_t, GlyphSize>* Glyph;
};

constexpr std::array<std::uint8_t, GlyphSize> RightAngleQuote = {0x00, 0x30, 0x18, 0x0C,
                                                                 0x18, 0x30, 0x00, 0x00};

// The characters of a UTF-8 text (its bytes when it is none): ASCII with
// the font's letters, the path separator with its own, anything else as
// the font's box.
std::vector<BarCharacter> CharactersOf(std::string_view text) {
  std::vector<BarCharacter> characters;
  const bool utf8 = IsValidUtf8(text);
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    if (utf8) {
      const auto lead = static_cast<unsigned char>(text[i]);
      length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    }
    const std::string_view bytes = text.substr(i, length);
    const auto* glyph =
        bytes == "\u203a" ? &RightAngleQuote : &Glyph(static_cast<unsigned char>(bytes[0]));
    characters.push_back({bytes, glyph});
    i += length;
  }
  return characters;
}

std::string Joined(const std::vector<BarCharacter>& characters, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < std::min(to, characters.size()); ++i) {
    text += characters[i].Bytes;
  }
  return text;
}

void Plot(std::vector<std::uint8_t>& shown, int x, int y, std::uint8_t colour) {
  if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) return;
  shown[static_cast<std::size_t>(y * ScreenWidth + x)] = colour;
}

void DrawOutline(std::vector<std::uint8_t>& shown, const Outline& outline) {
  if (outline.Kind == Outline::Rectangle) {
    const int x0 = std::min(outline.X0, outline.X1);
    const int x1 = std::max(outline.X0, outline.X1);
    const int y0 = std::min(outline.Y0, outline.Y1);
    const int y1 = std::max(outline.Y0, outline.Y1);
    for (int x = std::max(x0, 0); x <= std::min(x1, ScreenWidth - 1); ++x) {
      Plot(shown, x, y0, HighlightInk);
      Plot(shown, x, y1, HighlightInk);
    }
    for (int y = std::max(y0, 0); y <= std::min(y1, ScreenHeight - 1); ++y) {
      Plot(shown, x0, y, HighlightInk);
      Plot(shown, x1, y, HighlightInk);
    }
  } else if (outline.Kind == Outline::Circle) {
    // The midpoint circle, eight points per step.
    const int cx = outline.X0;
    const int cy = outline.Y0;
    int x = std::max(0, outline.X1);
    int y = 0;
    int error = 1 - x;
    while (x >= y) {
      for (const auto& [dx, dy] : {std::pair{x, y}, std::pair{y, x}}) {
        Plot(shown, cx + dx, cy + dy, HighlightInk);
        Plot(shown, cx - dx, cy + dy, HighlightInk);
        Plot(shown, cx + dx, cy - dy, HighlightInk);
        Plot(shown, cx - dx, cy - dy, HighlightInk);
      }
      ++y;
      if (error < 0) {
        error += 2 * y + 1;
      } else {
        --x;
        error += 2 * (y - x) + 1;
      }
    }
  }
}

void DrawBarRow(std::vector<std::uint8_t>& shown, int top, std::string_view text, int x = 4) {
  for (const BarCharacter& character : CharactersOf(text)) {
    for (int row = 0; row < GlyphSize; ++row) {
      const std::uint8_t bits = (*character.Glyph)[static_cast<std::size_t>(row)];
      for (int column = 0; column < GlyphSize; ++column) {
        if ((bits & (0x80 >> column)) == 0 || x + column >= ScreenWidth) continue;
        shown[static_cast<std::size_t>((top + row) * ScreenWidth + x + column)] = BarInk;
      }
    }
    x += GlyphSize;
  }
}

}  // namespace

std::array<std::string, 2> BarRows(std::string_view text) {
  const std::vector<BarCharacter> characters = CharactersOf(text);
  const std::size_t columns = BarColumns - 1;
  if (characters.size() <= columns) return {std::string(text), {}};
  // The last wide gap within the first row.
  std::size_t breakAt = columns;
  std::size_t resume = columns;
  for (std::size_t i = 1; i + 2 < characters.size() && i + 3 <= columns; ++i) {
    if (characters[i].Bytes == " " && characters[i + 1].Bytes == " " &&
        characters[i + 2].Bytes == " ") {
      breakAt = i;
      resume = i + 3;
    }
  }
  std::array<std::string, 2> rows{Joined(characters, 0, breakAt), {}};
  if (characters.size() - resume <= columns) {
    rows[1] = Joined(characters, resume, characters.size());
  } else {
    rows[1] = Joined(characters, resume, resume + columns - 1) + "~";
  }
  return rows;
}

void ComposeExploreFrame(const Framebuffer& picture, const ExploreLayer& layer,
                         std::vector<std::uint8_t>& shown) {
  shown.resize(static_cast<std::size_t>(ScreenWidth) * (ScreenHeight + BarHeight));
  std::memcpy(shown.data(), picture.Pixels.data(), picture.Pixels.size());
  DrawOutline(shown, layer.Highlight);
  for (const Outline& outline : layer.Also) DrawOutline(shown, outline);
  if (!layer.Over.empty()) {
    // A box of the bar's colours, a glyph's margin around the lines.
    std::size_t widest = 0;
    for (const std::string& line : layer.Over) {
      widest = std::max(widest, CharactersOf(line).size());
    }
    const int right =
        std::min<int>(ScreenWidth - 1, 8 + GlyphSize * (2 + static_cast<int>(widest)));
    const int bottom =
        std::min<int>(ScreenHeight - 1, 8 + GlyphSize + 10 * static_cast<int>(layer.Over.size()));
    for (int y = 8; y <= bottom; ++y) {
      for (int x = 8; x <= right; ++x) Plot(shown, x, y, BarBackground);
    }
    int top = 8 + GlyphSize / 2 + 1;
    for (const std::string& line : layer.Over) {
      if (top + GlyphSize > bottom) break;
      DrawBarRow(shown, top, line, 8 + GlyphSize);
      top += 10;
    }
  }
  std::fill(shown.begin() + static_cast<std::ptrdiff_t>(picture.Pixels.size()), shown.end(),
            BarBackground);
  const std::array<std::string, 2> rows = BarRows(layer.Bar);
  DrawBarRow(shown, ScreenHeight + 2, rows[0]);
  DrawBarRow(shown, ScreenHeight + 11, rows[1]);
}
