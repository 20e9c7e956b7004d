#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics/Graphics.h"

// A screen that wraps another and hands every call on to it. The screens
// that keep something of what is drawn (the call log, the SVG picture, the
// visible areas, the recorded polygons) derive from it and override only
// the calls they keep, calling the base to draw.
class ForwardingGraphics : public Graphics {
 public:
  // Owns the screen it wraps.
  explicit ForwardingGraphics(std::unique_ptr<Graphics> inner)
      : owned_(std::move(inner)), inner_(owned_.get()) {}
  // Wraps a screen that outlives it.
  explicit ForwardingGraphics(Graphics& inner) : inner_(&inner) {}

  void InitGraph(int& driver, int& mode, std::string_view path) override {
    inner_->InitGraph(driver, mode, path);
  }
  int GraphResult() override { return inner_->GraphResult(); }
  std::string GraphErrorMsg(int code) override { return inner_->GraphErrorMsg(code); }
  void CloseGraph() override { inner_->CloseGraph(); }
  void ClearViewPort() override { inner_->ClearViewPort(); }
  int GetMaxColor() override { return inner_->GetMaxColor(); }
  void SetColor(int color) override { inner_->SetColor(color); }
  void SetFillStyle(int pattern, int color) override { inner_->SetFillStyle(pattern, color); }
  void FillPoly(std::span<const PolyPoint> points) override { inner_->FillPoly(points); }
  void FillEllipse(int x, int y, int xRadius, int yRadius) override {
    inner_->FillEllipse(x, y, xRadius, yRadius);
  }
  void OutTextXY(int x, int y, std::string_view text) override { inner_->OutTextXY(x, y, text); }

  void StartMouse() override { inner_->StartMouse(); }
  void HideMouse() override { inner_->HideMouse(); }
  void ShowMouse() override { inner_->ShowMouse(); }
  MouseEvent PollMouseEvent() override { return inner_->PollMouseEvent(); }
  PointerCell PointerPosition() override { return inner_->PointerPosition(); }
  KeySource* WindowKeys() override { return inner_->WindowKeys(); }
  void SetWindowTitle(const std::string& title) override { inner_->SetWindowTitle(title); }
  void ShowExploreLayer(const ExploreLayer& layer) override { inner_->ShowExploreLayer(layer); }
  void SetDrawnNode(const DrawnNode& node) override { inner_->SetDrawnNode(node); }
  bool KeepsNotes() override { return inner_->KeepsNotes(); }

 private:
  std::unique_ptr<Graphics> owned_;
  Graphics* inner_;
};
