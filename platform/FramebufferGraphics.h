#pragma once

#include <deque>
#include <string>

#include "platform/Framebuffer.h"
#include "platform/Graphics.h"

// Result codes of InitGraph besides 0.
inline constexpr int GrNotDetected = -2;  // no display could be opened
inline constexpr int GrFileError = -3;    // a file the screen writes could not be created

// The screen drawn into its framebuffer alone: the headless screen, and the
// drawing half of the window. It has no mouse of its own: a poll gives what
// a test queued with QueueMouseEvent, and nothing otherwise.
class FramebufferGraphics : public Graphics {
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
  void OutTextXY(int x, int y, std::string_view text) override;

  // Without a mouse starting it changes nothing; queued events are still to
  // come.
  void StartMouse() override {}
  void HideMouse() override {}
  void ShowMouse() override {}
  MouseEvent PollMouseEvent() override;
  PointerCell PointerPosition() override { return pointer_; }

  const Framebuffer& Pixels() const { return frame_; }
  // The screen is written as a PNG to this file at CloseGraph; empty: none.
  void SetPngFile(std::string file) { pngFile_ = std::move(file); }

  // A scripted mouse for tests. Polling a queued event moves the pointer to
  // the event's position.
  void QueueMouseEvent(const MouseEvent& event) { mouseQueue_.push_back(event); }
  void SetPointer(PointerCell cell) { pointer_ = cell; }

 protected:
  // Records a failure for GraphResult, with the words GraphErrorMsg adds.
  void Fail(int code, std::string detail);
  // True once after anything was drawn since the last call.
  bool TakeChanged();
  // Called after every drawing call; the window shows long drawings as
  // they go.
  virtual void AfterDrawing() {}

 private:
  Framebuffer frame_;
  int color_ = 15;
  int fillPattern_ = SolidFill;
  int fillColor_ = 15;
  int result_ = 0;
  int failedCode_ = 0;
  std::string failureDetail_;
  bool changed_ = false;
  std::string pngFile_;
  std::deque<MouseEvent> mouseQueue_;
  PointerCell pointer_;
};
