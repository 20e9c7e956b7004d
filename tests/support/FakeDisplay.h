#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/graphics/Framebuffer.h"
#include "platform/window/Display.h"

// What a display was asked to do, and the events it will report.
struct DisplayRecord {
  bool OpenFails = false;
  // How long the window takes to open.
  std::chrono::milliseconds OpenTime{0};
  int Scale = -1;
  // The largest scale that fits the desktop.
  int LargestScale = 16;
  std::string Title;
  WindowSize Size{640, 480};
  std::deque<DisplayEvent> Events;
  // The picture part of every frame shown, and whole frames with the bar.
  std::vector<Framebuffer> Presented;
  std::vector<std::vector<std::uint8_t>> Shown;
  int Height = 0;
  std::vector<int> WaitTimeouts;
  std::vector<bool> PointerShown;
  bool Closed = false;
  // What arrives while the program sleeps in a wait, one step a wait.
  std::deque<std::function<void()>> DuringWaits;
};

class FakeDisplay : public Display {
 public:
  explicit FakeDisplay(DisplayRecord& record) : record_(record) {}
  ~FakeDisplay() override { record_.Closed = true; }
  Result<int> Open(const std::string& title, int height, int scale) override {
    record_.Title = title;
    record_.Height = height;
    record_.Scale = scale;
    std::this_thread::sleep_for(record_.OpenTime);
    if (record_.OpenFails) return Failure{0, "SDL: no way"};
    if (scale == 0 || scale > record_.LargestScale) scale = record_.LargestScale;
    return scale;
  }
  void Present(const ShownFrame& frame) override {
    Framebuffer picture;
    std::copy(frame.Pixels, frame.Pixels + picture.Pixels.size(), picture.Pixels.begin());
    record_.Presented.push_back(picture);
    record_.Shown.emplace_back(frame.Pixels, frame.Pixels + ScreenWidth * frame.Height);
  }
  void SetTitle(const std::string& title) override { record_.Title = title; }
  bool NextEvent(DisplayEvent& event) override {
    if (record_.Events.empty()) return false;
    event = record_.Events.front();
    record_.Events.pop_front();
    return true;
  }
  void WaitForInput(int, int timeoutMs) override {
    record_.WaitTimeouts.push_back(timeoutMs);
    if (record_.DuringWaits.empty()) return;
    const std::function<void()> arrive = record_.DuringWaits.front();
    record_.DuringWaits.pop_front();
    arrive();
  }
  void ShowPointer(bool shown) override { record_.PointerShown.push_back(shown); }
  WindowSize Size() override { return record_.Size; }

 private:
  DisplayRecord& record_;
};
