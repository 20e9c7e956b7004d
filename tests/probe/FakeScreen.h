#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/console/Console.h"
#include "platform/graphics/CallLog.h"
#include "platform/graphics/FramebufferGraphics.h"

// The call log kept as lines in memory, over a headless screen, with a
// script of mouse events, each one putting the pointer in its cell.
class FakeScreen : public CallLog {
 public:
  struct ScriptedEvent {
    MouseEvent Event;
    PointerCell Cell;
  };

  FakeScreen()
      : CallLog(std::make_unique<FramebufferGraphics>(),
                [this](std::string_view line) { Log.emplace_back(line); }) {}

  std::vector<std::string> Log;
  std::deque<ScriptedEvent> Script;
  PointerCell Pointer;
  int Polls = 0;

  MouseEvent PollMouseEvent() override {
    ++Polls;
    if (Script.empty()) return {};
    const ScriptedEvent next = Script.front();
    Script.pop_front();
    Pointer = next.Cell;
    return next.Event;
  }
  PointerCell PointerPosition() override { return Pointer; }

  void Move(int column, int row) {
    Script.push_back({{MouseMoved, 0, false, 0, 0}, {column, row}});
  }
  void Press(int column, int row, int buttons = LeftButton) {
    Script.push_back({{MousePressed, buttons, false, 0, 0}, {column, row}});
  }
};

// A console on which a key is waiting once the screen has been polled a
// given number of times; it counts the keys read, which must stay 0.
class KeyAfterPolls : public Console {
 public:
  KeyAfterPolls(const FakeScreen& screen, int polls) : screen_(screen), polls_(polls) {}

  int KeysRead = 0;

  void ClearScreen() override {}
  void Write(std::string_view) override {}
  std::string ReadLine() override { return {}; }
  char ReadKey() override {
    ++KeysRead;
    return ' ';
  }
  bool KeyPressed() override { return screen_.Polls >= polls_; }
  void AttachKeySource(KeySource*) override {}

 private:
  const FakeScreen& screen_;
  int polls_;
};
