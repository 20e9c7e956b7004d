#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/Console.h"
#include "platform/Graphics.h"

// A screen that writes the call log's lines into memory and plays a script
// of mouse events, each one putting the pointer in its cell.
class FakeScreen : public Graphics {
 public:
  struct ScriptedEvent {
    MouseEvent Event;
    PointerCell Cell;
  };

  std::vector<std::string> Log;
  std::deque<ScriptedEvent> Script;
  PointerCell Pointer;
  int Polls = 0;

  void InitGraph(int&, int&, std::string_view) override { Log.push_back("InitGraph 0"); }
  int GraphResult() override { return 0; }
  std::string GraphErrorMsg(int) override { return "No error"; }
  void CloseGraph() override { Log.push_back("CloseGraph"); }
  void ClearViewPort() override { Log.push_back("ClearViewPort"); }
  int GetMaxColor() override { return 15; }
  void SetColor(int color) override { Log.push_back("SetColor " + std::to_string(color)); }
  void SetFillStyle(int pattern, int color) override {
    Log.push_back("SetFillStyle " + std::to_string(pattern) + " " + std::to_string(color));
  }
  void FillPoly(std::span<const PolyPoint> points) override {
    // Appended piece by piece: an optimised g++ sees a false overlap in
    // " " + std::to_string(...).
    std::string line = "FillPoly ";
    line += std::to_string(points.size());
    for (const PolyPoint& point : points) {
      line += ' ';
      line += std::to_string(point.X);
      line += ' ';
      line += std::to_string(point.Y);
    }
    Log.push_back(line);
  }
  void FillEllipse(int x, int y, int xRadius, int yRadius) override {
    Log.push_back("FillEllipse " + std::to_string(x) + " " + std::to_string(y) + " " +
                  std::to_string(xRadius) + " " + std::to_string(yRadius));
  }
  void OutTextXY(int x, int y, std::string_view text) override {
    Log.push_back("OutTextXY " + std::to_string(x) + " " + std::to_string(y) + " " +
                  std::string(text));
  }
  void StartMouse() override { Log.push_back("StartMouse"); }
  void HideMouse() override { Log.push_back("HideMouse"); }
  void ShowMouse() override { Log.push_back("ShowMouse"); }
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
