#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/console/KeySource.h"
#include "platform/graphics/FramebufferGraphics.h"
#include "platform/window/BarFont.h"
#include "platform/window/Display.h"

// The graphics screen in a window: the views draw into the framebuffer, and
// the display shows it, with the window's keys for the console and the host
// pointer as the mouse. The window opens at InitGraph and closes at
// CloseGraph. What was drawn reaches the window whenever the program tests
// for a key or polls the mouse, and now and then during long drawings.
class WindowScreen : public Screen, private KeySource {
 public:
  using DisplayLoader = std::function<Result<std::unique_ptr<Display>>()>;

  // The window is titled with the program's name until SetWindowTitle
  // names it otherwise. scale 0: the largest whole factor that fits the
  // desktop; a larger one than that is lowered to it, with a line on
  // stderr. The display comes from the window module unless a test hands
  // in its own.
  WindowScreen(std::string program, int scale, DisplayLoader load = nullptr);
  ~WindowScreen() override;
  WindowScreen(const WindowScreen&) = delete;
  WindowScreen& operator=(const WindowScreen&) = delete;

  void InitGraph(int& driver, int& mode, std::string_view path) override;
  int GraphResult() override { return frame_.GraphResult(); }
  std::string GraphErrorMsg(int code) override { return frame_.GraphErrorMsg(code); }
  void CloseGraph() override;
  void ClearViewPort() override;
  int GetMaxColor() override { return frame_.GetMaxColor(); }
  void SetColor(int color) override { frame_.SetColor(color); }
  void SetFillStyle(int pattern, int color) override { frame_.SetFillStyle(pattern, color); }
  void FillPoly(std::span<const PolyPoint> points) override;
  void FillEllipse(int x, int y, int xRadius, int yRadius) override;
  void OutTextXY(int x, int y, std::string_view text) override;

  void StartMouse() override;
  void HideMouse() override;
  void ShowMouse() override;
  MouseEvent PollMouseEvent() override;
  PointerCell PointerPosition() override;
  KeySource* WindowKeys() override { return this; }
  void SetWindowTitle(const std::string& title) override;
  void ShowExploreLayer(const ExploreLayer& layer) override;
  // Before InitGraph: the window opens with explore mode's bar below the
  // picture and passes the Home key on as ExploreHomeKey.
  void UseExploreLayer() { explore_ = true; }
  // Before InitGraph: the bar's font in place of the system's.
  void UseBarFont(std::string file) { fontFile_ = std::move(file); }

  const Framebuffer& Pixels() const { return frame_.Pixels(); }
  void SetPalette(const PaletteTable& colours) { frame_.SetPalette(colours); }
  void SetPngFile(OutputFile file, FileFailures& failures) {
    frame_.SetPngFile(std::move(file), failures);
  }
  bool WindowOpen() const { return display_ != nullptr; }

 private:
  using Clock = std::chrono::steady_clock;

  bool KeyWaiting() override;
  char TakeKey() override;
  void WaitForInput(int fd) override;

  void OpenWindow();
  // Handles every event that has arrived, queues the repeats of a held
  // button and shows what changed.
  void Pump();
  void Handle(const DisplayEvent& event);
  void Present();
  void QueueMouse(int kind, bool doubleClick);
  void PointerAt(int windowX, int windowY);
  void AfterDrawing();
  int ShownHeight() const { return explore_ ? ScreenHeight + BarHeight : ScreenHeight; }

  std::string program_;
  std::string title_;
  int scale_;
  DisplayLoader load_;
  FramebufferGraphics frame_;
  std::unique_ptr<Display> display_;
  bool exposed_ = false;
  bool closeRequested_ = false;
  std::deque<char> keys_;
  bool mouseStarted_ = false;
  int buttons_ = 0;
  // The pointer in picture pixels.
  int pointerX_ = 0;
  int pointerY_ = 0;
  Clock::time_point nextRepeat_;
  std::deque<MouseEvent> mouseQueue_;
  // A mouse event was handed out and no empty poll came since: the program
  // is acting on it, so waiting for input now would hold it up.
  bool mouseEventInHand_ = false;
  // Mouse events came since the program last polled or waited: it has not
  // looked at them yet. A program that never polls leaves them queued, so
  // this holds only until the next wait.
  bool mouseNews_ = false;
  // When the window was last presented or its events taken.
  Clock::time_point lastLook_;
  unsigned drawsSinceCheck_ = 0;
  bool explore_ = false;
  ExploreLayer layer_;
  std::string fontFile_ = BarFontFile;
  BarFont font_;
  bool layerChanged_ = false;
  // The frame to show (the picture, in explore mode with the layer over
  // and below it), the one the window shows, and where they differ.
  std::vector<std::uint8_t> shown_;
  std::vector<std::uint8_t> presented_;
  std::vector<FrameArea> changed_;
};
