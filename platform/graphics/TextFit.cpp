/*
 * Measures text in cells and shortens it to a given number of them, working by bytes instead of
 * characters when the text is not valid UTF-8.
 */
#include "platform/graphics/TextFit.h"

#include "platform/system/Utf8.h"

int TextColumns(std::string_view text) {
  if (!IsValidUtf8(text)) return static_cast<int>(text.size());
  int columns = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++columns;
  }
  return columns;
}

std::string CutToColumns(std::string_view text, int columns) {
  if (TextColumns(text) <= columns) return std::string(text);
  if (columns < 1) return {};
  const bool characters = IsValidUtf8(text);
  std::size_t end = 0;
  // One cell is held back for the mark: "abcdef" cut to 4 columns keeps "abc" and gives "abc~".
  for (int kept = 0; kept < columns - 1 && end < text.size(); ++kept) {
    ++end;
    // A character's continuation bytes belong to its cell.
    while (characters && end < text.size() &&
           (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
      ++end;
    }
  }
  std::string cut(text.substr(0, end));
  cut += '~';
  return cut;
}
