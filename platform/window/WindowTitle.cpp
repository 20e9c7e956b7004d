/*
 * Joins the title in one string: the program's name goes in as it is, the other two through a
 * byte-by-byte filter.
 */
#include "platform/window/WindowTitle.h"

#include <cstddef>

#include "platform/system/Utf8.h"

namespace {

constexpr std::string_view EmDash = "\xE2\x80\x94";

void AppendName(std::string& title, std::string_view name) {
  const bool utf8 = IsValidUtf8(name);
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // 0x80 to 0x9F are controls in Latin-1 but continuation bytes in UTF-8, so they are replaced
    // only in a name that is no UTF-8.
    if (byte < 0x20 || byte == 0x7F || (!utf8 && byte >= 0x80 && byte < 0xA0)) {
      title += '?';
    } else if (utf8 || byte < 0x80) {
      title += c;
    } else {
      // Latin-1 0xE9 becomes 0xC3 0xA9.
      title += static_cast<char>(0xC0 | (byte >> 6));
      title += static_cast<char>(0x80 | (byte & 0x3F));
    }
  }
}

}  // namespace

std::string WindowTitle(std::string_view program, std::string_view graphName,
                        std::string_view originName) {
  std::string title(program);
  title += ' ';
  title += EmDash;
  title += ' ';
  if (!graphName.empty()) {
    AppendName(title, graphName);
    title += ' ';
  }
  title += "from ";
  AppendName(title, originName);
  return title;
}
