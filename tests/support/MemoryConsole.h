#pragma once

#include <cstddef>
#include <string>
#include <vector>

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
  void PresetLine(std::string text) override {
    if (!text.empty()) presets_.push_back(std::move(text));
  }

  const std::string& Output() const { return output_; }
  // The texts that lines were to start with, as an editor would show them.
  const std::vector<std::string>& Presets() const { return presets_; }

 private:
  std::string input_;
  bool interactive_;
  std::size_t next_ = 0;
  std::string output_;
  std::vector<std::string> presets_;
  KeySource* keys_ = nullptr;
};
