#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/graphics/Graphics.h"
#include "platform/system/FileFailures.h"
#include "platform/system/OutputFile.h"

// A Graphics that forwards every call to the screen it wraps and keeps the
// picture drawn since the last ClearViewPort as SVG elements, one per
// drawing call, so the picture as last shown can be written as an SVG file
// when graphics close. A polygon is its inside and one stroke per edge, an
// ellipse one element, a text one line of a monospace font. Shapes are
// placed so that a renderer which paints the pixels whose centres they
// cover paints the framebuffer's pixels; what lies off the screen is left
// out.
class SvgPicture : public Graphics {
 public:
  // The picture is written into the file, opened when the run starts, at
  // CloseGraph; without one it is only kept. A file that cannot be written
  // is reported to failures.
  SvgPicture(std::unique_ptr<Graphics> inner, std::optional<OutputFile> file,
             FileFailures& failures);

  void InitGraph(int& driver, int& mode, std::string_view path) override;
  int GraphResult() override { return inner_->GraphResult(); }
  std::string GraphErrorMsg(int code) override { return inner_->GraphErrorMsg(code); }
  void CloseGraph() override;
  void ClearViewPort() override;
  int GetMaxColor() override { return inner_->GetMaxColor(); }
  void SetColor(int color) override;
  void SetFillStyle(int pattern, int color) override;
  void FillPoly(std::span<const PolyPoint> points) override;
  void FillEllipse(int x, int y, int xRadius, int yRadius) override;
  void OutTextXY(int x, int y, std::string_view text) override;

  void StartMouse() override { inner_->StartMouse(); }
  void HideMouse() override { inner_->HideMouse(); }
  void ShowMouse() override { inner_->ShowMouse(); }
  MouseEvent PollMouseEvent() override { return inner_->PollMouseEvent(); }
  PointerCell PointerPosition() override { return inner_->PointerPosition(); }
  KeySource* WindowKeys() override { return inner_->WindowKeys(); }
  void SetWindowTitle(const std::string& title) override { inner_->SetWindowTitle(title); }

  // The whole SVG document of the picture so far.
  std::string Document() const;
  // The elements the document holds besides its background.
  std::size_t ElementCount() const { return elements_.size() - removed_; }

 private:
  void Forget();
  void Add(std::string element);
  std::string FillPaint();

  std::unique_ptr<Graphics> inner_;
  std::optional<OutputFile> file_;
  FileFailures& failures_;
  int color_ = 15;
  int fillPattern_ = SolidFill;
  int fillColor_ = 15;
  // Pattern tiles in use, by pattern * 16 + colour.
  std::array<bool, 12 * 16> tileUsed_{};
  // Elements in drawing order; a removed one is left empty.
  std::vector<std::string> elements_;
  std::size_t removed_ = 0;
  // Where each element was drawn last. An element drawn again paints the
  // same pixels over whatever came between, so only the last copy is kept:
  // the probe panel, redrawn at every pointer move, stays one element.
  std::unordered_map<std::string, std::size_t> lastDrawn_;
};
