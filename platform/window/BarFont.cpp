#include "platform/window/BarFont.h"

#include <algorithm>
#include <array>
#include <fstream>

namespace {

// The value of each byte as a hex digit, -1 for any other byte.
constexpr std::array<signed char, 256> HexValues = [] {
  std::array<signed char, 256> values{};
  values.fill(-1);
  for (int i = 0; i < 10; ++i)
    values[static_cast<std::size_t>('0' + i)] = static_cast<signed char>(i);
  for (int i = 0; i < 6; ++i) {
    values[static_cast<std::size_t>('A' + i)] = static_cast<signed char>(10 + i);
    values[static_cast<std::size_t>('a' + i)] = static_cast<signed char>(10 + i);
  }
  return values;
}();

int HexValue(char c) { return HexValues[static_cast<unsigned char>(c)]; }

// One line's glyph appended to the font; false, with the font unchanged,
// when the line is none.
bool AddLine(BarFont& font, std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  const std::size_t colon = line.find(':');
  if (colon == 0 || colon == std::string_view::npos || colon > 6) return false;
  char32_t codePoint = 0;
  for (std::size_t i = 0; i < colon; ++i) {
    const int digit = HexValue(line[i]);
    if (digit < 0) return false;
    codePoint = codePoint * 16 + static_cast<char32_t>(digit);
  }
  const std::string_view digits = line.substr(colon + 1);
  if (codePoint > 0x10FFFF || (digits.size() != 32 && digits.size() != 64)) return false;
  const std::size_t start = font.Bits.size();
  font.Bits.resize(start + digits.size() / 2);
  std::uint8_t* bits = font.Bits.data() + start;
  int bad = 0;
  for (std::size_t i = 0; i < digits.size(); i += 2) {
    const int high = HexValue(digits[i]);
    const int low = HexValue(digits[i + 1]);
    bad |= high | low;
    *bits++ = static_cast<std::uint8_t>(high * 16 + low);
  }
  // A digit that is none gave -1, which sets every bit.
  if (bad < 0) {
    font.Bits.resize(start);
    return false;
  }
  font.Entries.push_back({codePoint, static_cast<std::uint32_t>(start),
                          static_cast<std::uint8_t>(digits.size() == 32 ? 8 : 16)});
  return true;
}

}  // namespace

BarFont ParseHexFont(std::string_view text) {
  BarFont font;
  // The glyphs take half the bytes of their hex digits.
  font.Bits.reserve(text.size() / 2);
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    AddLine(font, text.substr(0, end));
    text.remove_prefix(std::min(text.size(), end + 1));
  }
  const auto byCodePoint = [](const BarFont::Entry& a, const BarFont::Entry& b) {
    return a.CodePoint < b.CodePoint;
  };
  // The font's lines come in order; a font that does not keep it is sorted,
  // its first line for a code point kept.
  if (!std::is_sorted(font.Entries.begin(), font.Entries.end(), byCodePoint)) {
    std::stable_sort(font.Entries.begin(), font.Entries.end(), byCodePoint);
  }
  const auto same = [](const BarFont::Entry& a, const BarFont::Entry& b) {
    return a.CodePoint == b.CodePoint;
  };
  font.Entries.erase(std::unique(font.Entries.begin(), font.Entries.end(), same),
                     font.Entries.end());
  return font;
}

BarFont LoadHexFont(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  if (!file) return {};
  const std::streamoff size = file.tellg();
  if (size <= 0) return {};
  std::string text(static_cast<std::size_t>(size), '\0');
  file.seekg(0);
  file.read(text.data(), size);
  text.resize(static_cast<std::size_t>(file.gcount()));
  BarFont font = ParseHexFont(text);
  font.Bits.shrink_to_fit();
  return font;
}

std::optional<BarGlyph> FindGlyph(const BarFont& font, char32_t character) {
  const auto found =
      std::lower_bound(font.Entries.begin(), font.Entries.end(), character,
                       [](const BarFont::Entry& entry, char32_t c) { return entry.CodePoint < c; });
  if (found == font.Entries.end() || found->CodePoint != character) return std::nullopt;
  return BarGlyph{font.Bits.data() + found->Offset, found->Width};
}
