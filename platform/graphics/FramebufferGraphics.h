#pragma once

#include <optional>
#include <string>

#include "platform/graphics/Framebuffer.h"
#include "platform/graphics/Rasteriser.h"
#include "platform/graphics/Screen.h"
#include "platform/system/FileFailures.h"
#include "platform/system/OutputFile.h"

// Result codes of InitGraph besides 0.
inline constexpr int GrNotDetected = -2;  // no display could be opened
inline constexpr int GrFileError = -3;    // a file the screen writes could not be created

// The screen drawn into its framebuffer alone: the headless screen, and what
// the window screen draws into. It has no mouse: a poll gives nothing.
class FramebufferGraphics : public Screen {
 public:
  void InitGraph(int& driver, int& mode, std::string_view path) override;
  int GraphResult() override;
  std::string GraphErrorMsg(int code) override;
  void CloseGraph() override;
  void ClearViewPort() override;
  int GetMaxColor() override { return 15; }
  void SetColor(int color) override;
  void SetFillStyle(int pattern, int color) override;
  void FillPoly(std::span<const PolyPoint> points) override;
  void FillEllipse(int x, int y, int xRadius, int yRadius) override;
  void FillTriangles(std::span<const StyledTriangle> triangles) override;
  // Only the pixels are kept.
  bool KeepsCallsOffScreen() override { return false; }
  void OutTextXY(int x, int y, std::string_view text) override;

  // Without a mouse starting it changes nothing.
  void StartMouse() override {}
  void HideMouse() override {}
  void ShowMouse() override {}
  MouseEvent PollMouseEvent() override { return {}; }
  PointerCell PointerPosition() override { return {}; }

  const Framebuffer& Pixels() const { return frame_; }
  // The screen is written as a PNG into this file, opened when the run
  // starts, at CloseGraph; a file that cannot be written is reported to
  // failures. A run that never closes graphics leaves the old file.
  void SetPngFile(OutputFile file, FileFailures& failures) {
    pngFile_.emplace(std::move(file));
    failures_ = &failures;
  }

  // The colours the PNG and the window show the colour numbers in; the
  // numbers drawn do not change.
  void SetPalette(const PaletteTable& colours) { frame_.Colours = colours; }

  // Records a failed start for GraphResult, with the words GraphErrorMsg
  // gives for its code.
  void Fail(int code, std::string detail);
  // True once after anything was drawn since the last call.
  bool TakeChanged();

 private:
  void Clear();

  Framebuffer frame_;
  // True while the frame is known to hold colour 0 alone.
  bool blank_ = true;
  int color_ = 15;
  FillStyle fill_;
  int result_ = 0;
  int failedCode_ = 0;
  std::string failureDetail_;
  bool changed_ = false;
  std::optional<OutputFile> pngFile_;
  FileFailures* failures_ = nullptr;
};
