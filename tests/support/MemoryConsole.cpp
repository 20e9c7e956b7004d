#include "support/MemoryConsole.h"

#include "platform/console/ByteLines.h"
#include "platform/system/RunTimeError.h"

std::string MemoryConsole::ReadLine() {
  const auto line = ReadByteLine(
      [this] { return next_ < input_.size() ? static_cast<unsigned char>(input_[next_++]) : -1; });
  if (!line) RaiseRunTimeError(EndOfInput, "ReadLine");
  return *line;
}

char MemoryConsole::ReadKey() {
  if (keys_ && keys_->KeyWaiting()) return keys_->TakeKey();
  if (next_ >= input_.size()) RaiseRunTimeError(EndOfInput, "ReadKey");
  return ByteKey(static_cast<unsigned char>(input_[next_++]));
}

// A byte is waiting, or input has ended: either way a wait for a key ends.
bool MemoryConsole::KeyPressed() { return true; }
