#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/console/Console.h"
#include "platform/system/NameLimit.h"

// Input read as from a pipe, shared by the pipe console and the in-memory
// one. A line runs to '\n', a '\r' before it is dropped, and it is cut to
// 255 characters (the rest of it is still consumed); a last line without
// '\n' counts. nextByte() gives the next byte as 0..255, or -1 at end.
template <typename NextByte>
std::optional<std::string> ReadByteLine(NextByte&& nextByte) {
  constexpr std::size_t kept = MaxNameBytes + 1;  // one more than a line holds, for a '\r'
  std::string line;
  int byte = nextByte();
  if (byte < 0) return std::nullopt;
  while (byte >= 0 && byte != '\n') {
    if (line.size() < kept) line += static_cast<char>(byte);
    byte = nextByte();
  }
  if (byte == '\n' && !line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > MaxNameBytes) line.resize(MaxNameBytes);
  return line;
}

// A byte read as a key: '\n' is RETURN.
inline char ByteKey(int byte) { return byte == '\n' ? ReturnKey : static_cast<char>(byte); }
