#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/Screen.h"

// A surface that wraps another of its kind and hands every drawing call on
// to it. The surfaces that keep something of what is drawn derive from it
// and override only the calls they keep, calling the base to draw: the
// visible areas and the recorded polygons wrap what a view draws on
// (ForwardingGraphics), the call log and the SVG picture a whole screen
// (ForwardingScreen).
template <class Surface>
class DrawingForwarder : public Surface {
 public:
  // Owns the surface it wraps.
  explicit DrawingForwarder(std::unique_ptr<Surface> inner)
      : owned_(std::move(inner)), inner_(owned_.get()) {}
  // Wraps a surface that outlives it.
  explicit DrawingForwarder(Surface& inner) : inner_(&inner) {}

  void ClearViewPort() override { inner_->ClearViewPort(); }
  int GetMaxColor() override { return inner_->GetMaxColor(); }
  void SetColor(int color) override { inner_->SetColor(color); }
  void SetFillStyle(int pattern, int color) override { inner_->SetFillStyle(pattern, color); }
  void FillPoly(std::span<const PolyPoint> points) override { inner_->FillPoly(points); }
  void FillEllipse(int x, int y, int xRadius, int yRadius) override {
    inner_->FillEllipse(x, y, xRadius, yRadius);
  }
  void OutTextXY(int x, int y, std::string_view text) override { inner_->OutTextXY(x, y, text); }
  void HideMouse() override { inner_->HideMouse(); }
  void ShowMouse() override { inner_->ShowMouse(); }
  void SetDrawnNode(const DrawnNode& node) override { inner_->SetDrawnNode(node); }
  bool KeepsNotes() override { return inner_->KeepsNotes(); }

 protected:
  Surface& Inner() { return *inner_; }

 private:
  std::unique_ptr<Surface> owned_;
  Surface* inner_;
};

using ForwardingGraphics = DrawingForwarder<Graphics>;

class ForwardingScreen : public DrawingForwarder<Screen> {
 public:
  using DrawingForwarder<Screen>::DrawingForwarder;

  void InitGraph(int& driver, int& mode, std::string_view path) override {
    Inner().InitGraph(driver, mode, path);
  }
  int GraphResult() override { return Inner().GraphResult(); }
  std::string GraphErrorMsg(int code) override { return Inner().GraphErrorMsg(code); }
  void CloseGraph() override { Inner().CloseGraph(); }
  void StartMouse() override { Inner().StartMouse(); }
  MouseEvent PollMouseEvent() override { return Inner().PollMouseEvent(); }
  PointerCell PointerPosition() override { return Inner().PointerPosition(); }
  KeySource* WindowKeys() override { return Inner().WindowKeys(); }
  void SetWindowTitle(const std::string& title) override { Inner().SetWindowTitle(title); }
  void ShowExploreLayer(const ExploreLayer& layer) override { Inner().ShowExploreLayer(layer); }
};
