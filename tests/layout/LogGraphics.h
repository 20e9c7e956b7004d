/*
 * Overrides that draw or switch the mouse format their arguments as decimal numbers into a line of
 * text, which Line appends to a single growing string; Log hands that string back for comparison.
 * Nothing empties it, so a test that wants the log of one picture needs a fresh object. Queries
 * return fixed values and leave no line.
 */
#pragma once

#include <string>

#include "platform/Graphics.h"

// A screen that only writes the call log lines of the drawing calls the
// partition views make, with 16 colours.
class LogGraphics : public Graphics {
 public:
  // The reference follows the live log: later drawing calls change what it shows, so copy it to
  // keep a snapshot.
  const std::string& Log() const { return log_; }

  void InitGraph(int&, int&, std::string_view) override { Line("InitGraph 0"); }
  int GraphResult() override { return 0; }
  std::string GraphErrorMsg(int) override { return {}; }
  void CloseGraph() override { Line("CloseGraph"); }
  void ClearViewPort() override { Line("ClearViewPort"); }
  int GetMaxColor() override { return 15; }
  void SetColor(int color) override { Line("SetColor " + std::to_string(color)); }
  void SetFillStyle(int pattern, int color) override {
    Line("SetFillStyle " + std::to_string(pattern) + " " + std::to_string(color));
  }
  // The count comes before the X Y pairs, so a four-cornered block gives 4 and then eight numbers.
  void FillPoly(std::span<const PolyPoint> points) override {
    std::string line = "FillPoly " + std::to_string(points.size());
    for (const PolyPoint& p : points) line += " " + std::to_string(p.X) + " " + std::to_string(p.Y);
    Line(line);
  }
  void FillEllipse(int x, int y, int rx, int ry) override {
    Line("FillEllipse " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(rx) +
         " " + std::to_string(ry));
  }
  // Names in these tests are plain printable text without backslashes.
  void OutTextXY(int x, int y, std::string_view text) override {
    Line("OutTextXY " + std::to_string(x) + " " + std::to_string(y) + " " + std::string(text));
  }
  void StartMouse() override { Line("StartMouse"); }
  void HideMouse() override { Line("HideMouse"); }
  void ShowMouse() override { Line("ShowMouse"); }
  MouseEvent PollMouseEvent() override { return {}; }
  PointerCell PointerPosition() override { return {}; }

 private:
  void Line(const std::string& line) { log_ += line + "\n"; }
  std::string log_;
};
