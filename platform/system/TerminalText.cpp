/*
 * Escapes control bytes in text bound for a terminal, which isatty detects, and passes it
 * unchanged elsewhere.
 */
#include "platform/system/TerminalText.h"

#include <unistd.h>

#include <cstdio>

std::string EscapeControlBytes(std::string_view text, LineEnds lineEnds) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    // As a signed char, a byte from 0x80 up would be negative and pass the test below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && (c != '\n' || lineEnds == LineEnds::Escaped)) || byte == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", byte);
      escaped += escape;
    } else {
      escaped += c;
    }
  }
  return escaped;
}

std::string TextForDescriptor(int fd, std::string_view text) {
  if (isatty(fd) != 0) return EscapeControlBytes(text);
  return std::string(text);
}
