/*
 * Turns a picture and its layer into one frame of colour numbers: picture, outlines, a box of
 * lines over them, and two lines of bar text below. ComposeExploreFrame paints in that order, each
 * step over the last, into a buffer the caller keeps. Its bar text first goes through FitBarLine
 * and FitTrail, which shorten it until it fits or nothing more may be dropped. Measuring and
 * drawing both split text with CharactersOf, so a line takes as many columns on screen as were
 * counted for it.
 */
#include "platform/window/ExploreBar.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/graphics/Font.h"
#include "platform/system/Utf8.h"

namespace {

constexpr std::string_view PathSeparator = " \u203a ";
constexpr std::string_view WideGap = "   ";
constexpr std::string_view Ellipsis = "\u2026";

// One character of the text: its bytes, and the glyph it shows, the font's
// or else the picture's.
struct BarCharacter {
  // A view into the text given to CharactersOf, which must outlive the character.
  std::string_view Bytes;
  std::optional<BarGlyph> Glyph;
  // Set exactly when Glyph is empty, so drawing can dereference it without a test.
  const std::array<std::uint8_t, GlyphSize>* Small = nullptr;
  int Columns = 1;
};

// Taken for U+203A when the font has no glyph for it; CharacterGlyph is then not asked.
constexpr std::array<std::uint8_t, GlyphSize> RightAngleQuote = {0x00, 0x30, 0x18, 0x0C,
                                                                 0x18, 0x30, 0x00, 0x00};

// The code point of one character's bytes of valid UTF-8.
char32_t Decoded(std::string_view bytes) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (bytes.size() == 1) return lead;
  // The mask keeps the lead byte's payload: 0x1F for two bytes, 0x0F for three, 0x07 for four. The
  // bytes E2 80 BA give 2, then 0x80, then 0x203A.
  char32_t code = lead & (0x7F >> bytes.size());
  for (std::size_t i = 1; i < bytes.size(); ++i) {
    code = code << 6 | (static_cast<unsigned char>(bytes[i]) & 0x3F);
  }
  return code;
}

// The characters of a UTF-8 text (its bytes when it is none).
std::vector<BarCharacter> CharactersOf(std::string_view text, const BarFont& font) {
  std::vector<BarCharacter> characters;
  // Decided for the whole text: a single bad byte makes every byte a character of its own, even
  // those of well-formed sequences.
  const bool utf8 = IsValidUtf8(text);
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = 1;
    if (utf8) {
      const auto lead = static_cast<unsigned char>(text[i]);
      // The lead byte alone gives the length, which holds only because the text has been checked.
      length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    }
    BarCharacter character;
    character.Bytes = text.substr(i, length);
    const auto lead = static_cast<unsigned char>(character.Bytes[0]);
    // A byte of a text that is not UTF-8 has a glyph only in ASCII.
    const std::optional<char32_t> code = utf8 ? std::optional<char32_t>(Decoded(character.Bytes))
                                         : lead < 0x80 ? std::optional<char32_t>(lead)
                                                       : std::nullopt;
    if (code) character.Glyph = FindGlyph(font, *code);
    if (character.Glyph) {
      character.Columns = character.Glyph->Width / GlyphSize;
    } else {
      // The code is dereferenced only for valid UTF-8, where it is set; otherwise the raw byte
      // picks the glyph.
      character.Small = !utf8             ? &Glyph(lead)
                        : *code == 0x203A ? &RightAngleQuote
                                          : &CharacterGlyph(*code);
    }
    characters.push_back(character);
    i += length;
  }
  return characters;
}

int ColumnsOf(const std::vector<BarCharacter>& characters, std::size_t from, std::size_t to) {
  int columns = 0;
  for (std::size_t i = from; i < to; ++i) columns += characters[i].Columns;
  return columns;
}

std::string Joined(const std::vector<BarCharacter>& characters, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) text += characters[i].Bytes;
  return text;
}

bool Fits(std::string_view text, const BarFont& font) {
  return BarTextColumns(text, font) <= BarLineColumns;
}

// The text with the items between the first and the last of its path (what
// comes before its first wide gap) given up one by one for "…" until it
// fits, or all of them.
std::string ShortenedPath(std::string_view text, const BarFont& font) {
  // Without a wide gap, find gives npos; clamped to the size, it makes the whole text the path and
  // keeps the later substr(gap) from throwing.
  const std::size_t gap = std::min(text.find(WideGap), text.size());
  const std::string_view path = text.substr(0, gap);
  std::vector<std::string_view> items;
  for (std::size_t from = 0;;) {
    const std::size_t at = path.find(PathSeparator, from);
    items.push_back(path.substr(from, at == std::string_view::npos ? path.npos : at - from));
    if (at == std::string_view::npos) break;
    from = at + PathSeparator.size();
  }
  std::string shortened(text);
  // The first and last items stay, so a path of fewer than three comes back unchanged. "A › B › C
  // › D" becomes "A › … › C › D", then "A › … › D".
  for (std::size_t dropped = 1; dropped + 1 < items.size(); ++dropped) {
    shortened = items.front();
    shortened += PathSeparator;
    shortened += Ellipsis;
    for (std::size_t i = dropped + 1; i < items.size(); ++i) {
      shortened += PathSeparator;
      shortened += items[i];
    }
    shortened += text.substr(gap);
    if (Fits(shortened, font)) break;
  }
  return shortened;
}

// Points outside the picture are dropped, so an outline cannot spill into the bar's rows below it.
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
    // The loop is clamped so that far-off corners cost no steps; an edge that lies outside is
    // still dropped by Plot, not moved to the border.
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
    // X1 is the radius here; a negative one counts as 0 and draws only the centre.
    int x = std::max(0, outline.X1);
    int y = 0;
    // The sign of error decides whether x steps inwards. Radius 3 gives (3,0), (3,1), (2,2) and
    // then stops, as x falls below y; the swapped pairs and signs complete the circle.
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

// A line of text with its top-left corner at (x, top), 16 pixels high,
// clipped to the frame's width.
void DrawBarText(std::vector<std::uint8_t>& shown, int x, int top, std::string_view text,
                 const BarFont& font) {
  // Only x is clipped: the caller must keep all 16 rows from top within the buffer.
  const auto ink = [&shown, top](int px, int row) {
    if (px < 0 || px >= ScreenWidth) return;
    shown[static_cast<std::size_t>((top + row) * ScreenWidth + px)] = BarInk;
  };
  for (const BarCharacter& character : CharactersOf(text, font)) {
    if (x >= ScreenWidth) break;
    for (int row = 0; row < BarGlyphHeight; ++row) {
      for (int column = 0; column < character.Columns * GlyphSize; ++column) {
        bool set = false;
        if (character.Glyph) {
          const int bytes = character.Glyph->Width / 8;
          // Rows are packed bytes, leftmost pixel in the high bit: in a 16-pixel glyph, row 3,
          // column 11 is byte 7, mask 0x10.
          const std::uint8_t bits = character.Glyph->Rows[row * bytes + column / 8];
          set = (bits & (0x80 >> (column % 8))) != 0;
        } else {
          set = ((*character.Small)[static_cast<std::size_t>(row / 2)] & (0x80 >> column)) != 0;
        }
        if (set) ink(x + column, row);
      }
    }
    x += character.Columns * GlyphSize;
  }
}

}  // namespace

int BarTextColumns(std::string_view text, const BarFont& font) {
  const std::vector<BarCharacter> characters = CharactersOf(text, font);
  return ColumnsOf(characters, 0, characters.size());
}

std::string FitBarLine(std::string_view text, const BarFont& font) {
  if (Fits(text, font)) return std::string(text);
  const std::string shortened = ShortenedPath(text, font);
  // ShortenedPath may return a text that is still too long, which is then cut at its end.
  if (Fits(shortened, font)) return shortened;
  const std::vector<BarCharacter> characters = CharactersOf(shortened, font);
  const auto is = [&](std::size_t i, std::string_view bytes) {
    return i < characters.size() && characters[i].Bytes == bytes;
  };
  // What is kept leaves room for " ~".
  std::size_t fitting = 0;
  // Counts the leading characters that fit beside the mark. The whole text is too wide, so the
  // loop stops before its end.
  for (int columns = 0; fitting < characters.size(); ++fitting) {
    columns += characters[fitting].Columns;
    if (columns > BarLineColumns - 2) break;
  }
  std::size_t cut = 0;
  std::size_t blank = 0;
  // Starting at 1 keeps the line from being cut to nothing; fitting itself is allowed, as the
  // blank found there is not kept.
  for (std::size_t i = 1; i <= fitting; ++i) {
    // Only the first blank of a run counts, so no trailing blanks are kept before the mark.
    if (!is(i, " ") || is(i - 1, " ")) continue;
    blank = i;
    // A break between items wins over a later plain blank: if both blanks of "Lyon, Vienne Sud"
    // are in reach, the line becomes "Lyon, ~".
    if (is(i + 1, " ") || is(i + 1, "\u203a") || is(i - 1, ",")) cut = i;
  }
  if (cut == 0) cut = blank;
  // With no blank to cut at, the text is cut within a word and "~" follows directly.
  std::string line = Joined(characters, 0, cut == 0 ? fitting : cut);
  line += cut == 0 ? "~" : " ~";
  return line;
}

std::string FitTrail(const std::vector<std::string>& origins, std::size_t current,
                     const BarFont& font) {
  if (origins.empty()) return {};
  // An index past the end means the last origin.
  current = std::min(current, origins.size() - 1);
  std::size_t from = 0;
  std::size_t to = origins.size();
  const auto shown = [&] {
    std::string text;
    if (from > 0) {
      text += Ellipsis;
      text += PathSeparator;
    }
    for (std::size_t i = from; i < to; ++i) {
      if (i > from) text += PathSeparator;
      if (i == current) text += '[';
      text += origins[i];
      if (i == current) text += ']';
    }
    if (to < origins.size()) {
      text += PathSeparator;
      text += Ellipsis;
    }
    return text;
  };
  std::string text = shown();
  // Origins before the current one go first, oldest first, then those at the end: "A › B › [C] ›
  // D" shrinks to "… › B › [C] › D", "… › [C] › D" and "… › [C] › …". The current one is never
  // dropped, so the result can still be too wide; drawing clips it.
  while (!Fits(text, font) && (from < current || to > current + 1)) {
    if (from < current) {
      ++from;
    } else {
      --to;
    }
    text = shown();
  }
  return text;
}

void ComposeExploreFrame(const Framebuffer& picture, const ExploreLayer& layer, const BarFont& font,
                         std::vector<std::uint8_t>& shown) {
  shown.resize(static_cast<std::size_t>(ScreenWidth) * (ScreenHeight + BarHeight));
  // The bar starts where these pixels end, so they must fill exactly ScreenWidth by ScreenHeight.
  std::memcpy(shown.data(), picture.Pixels.data(), picture.Pixels.size());
  DrawOutline(shown, layer.Highlight);
  for (const Outline& outline : layer.Also) DrawOutline(shown, outline);
  if (!layer.Over.empty()) {
    // A box of the bar's colours, half a line's margin around the lines.
    int widest = 0;
    for (const std::string& line : layer.Over) {
      widest = std::max(widest, BarTextColumns(line, font));
    }
    // One glyph's margin on each side: 10 columns give 8 + 8 * 12 = 104, the last column painted.
    const int right = std::min(ScreenWidth - 1, 8 + GlyphSize * (2 + widest));
    const int bottom =
        std::min(ScreenHeight - 1,
                 8 + BarGlyphHeight + BarGlyphHeight * static_cast<int>(layer.Over.size()));
    for (int y = 8; y <= bottom; ++y) {
      for (int x = 8; x <= right; ++x) Plot(shown, x, y, BarBackground);
    }
    int top = 8 + BarGlyphHeight / 2;
    for (const std::string& line : layer.Over) {
      // Lines that would pass the box's bottom are left out, which also keeps DrawBarText within
      // the picture's rows.
      if (top + BarGlyphHeight > bottom) break;
      DrawBarText(shown, 8 + GlyphSize, top, line, font);
      top += BarGlyphHeight;
    }
  }
  // Clears what an earlier frame left in a reused buffer; it must come before the text, which sets
  // only the glyphs' own pixels.
  std::fill(shown.begin() + static_cast<std::ptrdiff_t>(picture.Pixels.size()), shown.end(),
            BarBackground);
  DrawBarText(shown, 4, ScreenHeight + 2, FitBarLine(layer.Bar, font), font);
  DrawBarText(shown, 4, ScreenHeight + 2 + BarGlyphHeight,
              FitTrail(layer.Trail, layer.TrailAt, font), font);
}
