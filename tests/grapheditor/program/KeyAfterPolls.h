#pragma once

#include <string>

#include "platform/console/Console.h"
#include "support/RecordingScreen.h"

// A console on which a key is waiting once the screen has been polled a
// given number of times; it counts the keys read, which must stay 0.
class KeyAfterPolls : public Console {
 public:
  KeyAfterPolls(const RecordingScreen& screen, int polls) : screen_(screen), polls_(polls) {}

  int KeysRead = 0;

  void ClearScreen() override {}
  void Write(std::string_view) override {}
  std::string ReadLine() override { return {}; }
  char ReadKey() override {
    ++KeysRead;
    return ' ';
  }
  bool KeyPressed() override { return screen_.Polls() >= polls_; }
  void AttachKeySource(KeySource*) override {}

 private:
  const RecordingScreen& screen_;
  int polls_;
};
