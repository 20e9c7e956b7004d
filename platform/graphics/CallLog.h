#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics/ForwardingGraphics.h"

// Escapes a text for a log line: bytes 0x20..0x7E as they are except the
// backslash (written \\), every other byte as \xHH.
std::string EscapeLogText(std::string_view text);

// A Screen that writes one line per call (the calls that only read state
// excepted) and forwards every call to the screen it wraps. Each line is
// handed to the sink as soon as the call is made, so a crash leaves the
// lines so far.
class CallLog : public ForwardingScreen {
 public:
  using LineSink = std::function<void(std::string_view line)>;
  CallLog(std::unique_ptr<Screen> inner, LineSink sink);

  void InitGraph(int& driver, int& mode, std::string_view path) override;
  int GraphResult() override;
  void CloseGraph() override;
  void ClearViewPort() override;
  void SetColor(int color) override;
  void SetFillStyle(int pattern, int color) override;
  void FillPoly(std::span<const PolyPoint> points) override;
  void FillEllipse(int x, int y, int xRadius, int yRadius) override;
  void OutTextXY(int x, int y, std::string_view text) override;

  void StartMouse() override;
  void HideMouse() override;
  void ShowMouse() override;

 private:
  void Write(const std::string& line) { sink_(line); }

  LineSink sink_;
  // InitGraph's result, read from the screen to write the line and kept
  // here until the program reads it.
  int pendingResult_ = 0;
};
