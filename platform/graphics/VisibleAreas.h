#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/Graphics.h"

// A node and how many pixels of the finished picture show it.
struct NodeArea {
  int Node = 0;
  long Pixels = 0;
};

// A Graphics that draws on the screen it is given and keeps, for every
// pixel, the node whose shape was drawn there last (SetDrawnNode names it):
// rectangles and discs are tallied exactly, other shapes are left out, and
// shapes drawn for no node take their pixels from whichever node had them.
// Texts count for nothing. So after a picture it tells what a legend
// should list.
class VisibleAreas : public Graphics {
 public:
  explicit VisibleAreas(Graphics& screen);

  // The nodes that show at all, most pixels first, ties by node number.
  std::vector<NodeArea> Largest() const;

  void InitGraph(int& driver, int& mode, std::string_view path) override {
    screen_.InitGraph(driver, mode, path);
  }
  int GraphResult() override { return screen_.GraphResult(); }
  std::string GraphErrorMsg(int code) override { return screen_.GraphErrorMsg(code); }
  void CloseGraph() override { screen_.CloseGraph(); }
  void ClearViewPort() override;
  int GetMaxColor() override { return screen_.GetMaxColor(); }
  void SetColor(int color) override { screen_.SetColor(color); }
  void SetFillStyle(int pattern, int color) override { screen_.SetFillStyle(pattern, color); }
  void FillPoly(std::span<const PolyPoint> points) override;
  void FillEllipse(int x, int y, int xRadius, int yRadius) override;
  void OutTextXY(int x, int y, std::string_view text) override { screen_.OutTextXY(x, y, text); }
  void StartMouse() override { screen_.StartMouse(); }
  void HideMouse() override { screen_.HideMouse(); }
  void ShowMouse() override { screen_.ShowMouse(); }
  MouseEvent PollMouseEvent() override { return screen_.PollMouseEvent(); }
  PointerCell PointerPosition() override { return screen_.PointerPosition(); }
  KeySource* WindowKeys() override { return screen_.WindowKeys(); }
  void SetWindowTitle(const std::string& title) override { screen_.SetWindowTitle(title); }
  void SetDrawnNode(const DrawnNode& node) override;
  bool KeepsNotes() override { return screen_.KeepsNotes(); }

 private:
  void Paint(long left, long top, long right, long bottom);

  Graphics& screen_;
  int node_ = 0;
  // The node of each pixel, rows top down; 0 for none.
  std::vector<std::uint8_t> owner_;
};
