#pragma once

#include <cstddef>
#include <string>

#include "platform/Console.h"

// A console whose input is a script and whose output is kept, so tests
// drive every dialogue in-process. Input is read as from a pipe: a key is
// the next byte ('\n' gives RETURN), a line runs to '\n' with a '\r' before
// it dropped. ClearScreen writes nothing.
class MemoryConsole : public Console {
 public:
  explicit MemoryConsole(std::string input) : input_(std::move(input)) {}

  void ClearScreen() override {}
  void Write(std::string_view text) override { output_ += text; }
  std::string ReadLine() override;
  char ReadKey() override;
  bool KeyPressed() override;
  void AttachKeySource(KeySource* keys) override { keys_ = keys; }

  const std::string& Output() const { return output_; }

 private:
  std::string input_;
  std::size_t next_ = 0;
  std::string output_;
  KeySource* keys_ = nullptr;
};
