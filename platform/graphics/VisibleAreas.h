#pragma once

#include <cstdint>
#include <vector>

#include "platform/graphics/ForwardingGraphics.h"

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
class VisibleAreas : public ForwardingGraphics {
 public:
  explicit VisibleAreas(Graphics& screen);

  // The nodes that show at all, most pixels first, ties by node number.
  std::vector<NodeArea> Largest() const;

  void ClearViewPort() override;
  void FillPoly(std::span<const PolyPoint> points) override;
  void FillEllipse(int x, int y, int xRadius, int yRadius) override;
  void SetDrawnNode(const DrawnNode& node) override;

 private:
  void Paint(long left, long top, long right, long bottom);

  int node_ = 0;
  // The node of each pixel, rows top down; 0 for none.
  std::vector<std::uint8_t> owner_;
};
