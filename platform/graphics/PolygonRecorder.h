#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/graphics/Graphics.h"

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

// A screen that forwards every call to the one it wraps and keeps each
// polygon drawn, tagged with the tag current at the call.
class PolygonRecorder : public Graphics {
 public:
  PolygonRecorder(Graphics& inner, std::vector<TaggedPolygon>& polygons)
      : inner_(inner), polygons_(polygons) {}

  void SetTag(int tag) { tag_ = tag; }

  void InitGraph(int& driver, int& mode, std::string_view path) override {
    inner_.InitGraph(driver, mode, path);
  }
  int GraphResult() override { return inner_.GraphResult(); }
  std::string GraphErrorMsg(int code) override { return inner_.GraphErrorMsg(code); }
  void CloseGraph() override { inner_.CloseGraph(); }
  void ClearViewPort() override {
    polygons_.clear();
    inner_.ClearViewPort();
  }
  int GetMaxColor() override { return inner_.GetMaxColor(); }
  void SetColor(int color) override { inner_.SetColor(color); }
  void SetFillStyle(int pattern, int color) override { inner_.SetFillStyle(pattern, color); }
  void FillPoly(std::span<const PolyPoint> points) override;
  void FillEllipse(int x, int y, int xRadius, int yRadius) override {
    inner_.FillEllipse(x, y, xRadius, yRadius);
  }
  void OutTextXY(int x, int y, std::string_view text) override { inner_.OutTextXY(x, y, text); }
  void StartMouse() override { inner_.StartMouse(); }
  void HideMouse() override { inner_.HideMouse(); }
  void ShowMouse() override { inner_.ShowMouse(); }
  MouseEvent PollMouseEvent() override { return inner_.PollMouseEvent(); }
  PointerCell PointerPosition() override { return inner_.PointerPosition(); }
  KeySource* WindowKeys() override { return inner_.WindowKeys(); }
  void SetWindowTitle(const std::string& title) override { inner_.SetWindowTitle(title); }
  void ShowExploreLayer(const ExploreLayer& layer) override { inner_.ShowExploreLayer(layer); }
  // What the drawing says it stands for no node ends the current tag.
  void SetDrawnNode(const DrawnNode& node) override {
    if (node.Node == 0 && node.Note.empty()) tag_ = 0;
    inner_.SetDrawnNode(node);
  }
  bool KeepsNotes() override { return inner_.KeepsNotes(); }

 private:
  Graphics& inner_;
  std::vector<TaggedPolygon>& polygons_;
  int tag_ = 0;
};
