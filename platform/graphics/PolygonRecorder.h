#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/graphics/ForwardingGraphics.h"

// A polygon of a drawing, with a tag that says what it belongs to and the
// bounds of its points.
struct TaggedPolygon {
  std::array<PolyPoint, 4> Points{};
  int Count = 0;
  int Tag = 0;
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
};

// The polygon painted last over the pixel, as the rasteriser paints them
// in order (inside or outline); nullptr over none.
const TaggedPolygon* PolygonAt(const std::vector<TaggedPolygon>& polygons, int x, int y);

// A screen that draws on the one it wraps and keeps each polygon drawn,
// tagged with the tag current at the call.
class PolygonRecorder : public ForwardingGraphics {
 public:
  PolygonRecorder(Graphics& inner, std::vector<TaggedPolygon>& polygons)
      : ForwardingGraphics(inner), polygons_(polygons) {}

  void SetTag(int tag) { tag_ = tag; }

  void ClearViewPort() override {
    polygons_.clear();
    ForwardingGraphics::ClearViewPort();
  }
  void FillPoly(std::span<const PolyPoint> points) override;
  // What the drawing says it stands for no node ends the current tag.
  void SetDrawnNode(const DrawnNode& node) override {
    if (node.Node == 0 && node.Note.empty()) tag_ = 0;
    ForwardingGraphics::SetDrawnNode(node);
  }

 private:
  std::vector<TaggedPolygon>& polygons_;
  int tag_ = 0;
};
