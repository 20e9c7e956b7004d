#pragma once

#include <cstddef>
#include <string>

#include "platform/console/Console.h"

// Whether a script stands for input from a pipe or file, or for a person at
// a terminal, whose typing errors the dialogues answer.
enum class ScriptedAs { Pipe, Terminal };

// A console whose input is a script and whose output is kept, so tests
// drive every dialogue in-process. Input is read as from a pipe: a key is
// the next byte ('\n' gives RETURN), a line runs to '\n' with a '\r' before
// it dropped. ClearScreen writes nothing. Completions are not offered.
class MemoryConsole : public Console {
 public:
  explicit MemoryConsole(std::string input, ScriptedAs scriptedAs = ScriptedAs::Pipe)
      : input_(std::move(input)), interactive_(scriptedAs == ScriptedAs::Terminal) {}

  void ClearScreen() override {}
  void Write(std::string_view text) override { output_ += text; }
  std::string ReadLine() override;
  char ReadKey() override;
  bool KeyPressed() override;
  void AttachKeySource(KeySource* keys) override { keys_ = keys; }
  bool Interactive() const override { return interactive_; }

  const std::string& Output() const { return output_; }

 private:
  std::string input_;
  bool interactive_;
  std::size_t next_ = 0;
  std::string output_;
  KeySource* keys_ = nullptr;
};
