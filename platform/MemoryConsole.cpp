#include "platform/MemoryConsole.h"

#include "platform/RunTimeError.h"

std::string MemoryConsole::ReadLine() {
  if (next_ >= input_.size()) RaiseRunTimeError(EndOfInput, "ReadLine");
  std::string line;
  while (next_ < input_.size() && input_[next_] != '\n') line += input_[next_++];
  if (next_ < input_.size()) ++next_;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > 255) line.resize(255);
  return line;
}

char MemoryConsole::ReadKey() {
  if (keys_ && keys_->KeyWaiting()) return keys_->TakeKey();
  if (next_ >= input_.size()) RaiseRunTimeError(EndOfInput, "ReadKey");
  const char key = input_[next_++];
  return key == '\n' ? ReturnKey : key;
}

// A byte is waiting, or input has ended: either way a wait for a key ends.
bool MemoryConsole::KeyPressed() { return true; }
