#include "platform/console/LineEditing.h"

#include "platform/system/Utf8.h"

namespace {

// The bytes of the UTF-8 character that the byte begins; 0 for a byte that
// continues one.
std::size_t CharacterBytes(unsigned char first) {
  if (first < 0x80) return 1;
  if (first < 0xc0) return 0;
  return first >= 0xf0 ? 4 : first >= 0xe0 ? 3 : 2;
}

}  // namespace

std::string SharedBeginning(const std::vector<std::string_view>& candidates) {
  std::string shared(candidates.front());
  for (const std::string_view candidate : candidates) {
    std::size_t same = 0;
    while (same < shared.size() && same < candidate.size() && shared[same] == candidate[same]) {
      ++same;
    }
    shared.resize(same);
  }
  std::size_t lead = shared.size();
  while (lead > 0 && CharacterBytes(static_cast<unsigned char>(shared[lead - 1])) == 0) --lead;
  if (lead > 0) {
    const std::size_t length = CharacterBytes(static_cast<unsigned char>(shared[lead - 1]));
    if (shared.size() - (lead - 1) < length) shared.resize(lead - 1);
  }
  return shared;
}

void EraseLastCharacter(std::string& line) {
  if (line.empty()) return;
  line.resize(IsValidUtf8(line) ? CutAtCharacter(line, line.size() - 1) : line.size() - 1);
}

bool AppendTypedByte(std::string& line, char byte) {
  const auto code = static_cast<unsigned char>(byte);
  if (code < 0x20 || code == 0x7f) return false;
  // A byte that continues a character was given its room with the first.
  const std::size_t room = CharacterBytes(code) == 0 ? 1 : CharacterBytes(code);
  if (line.size() + room > MaxLineBytes) return false;
  line += byte;
  return true;
}
