#pragma once

#include <string>
#include <string_view>

#include "platform/graphics/ExploreLayer.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/Mouse.h"

// The keys that the window delivers; the console reads them. Only the frame
// that attaches them to the console knows the type.
class KeySource;

inline constexpr int Detect = 0;  // InitGraph's automatic driver choice

// The screen as the run frame holds it: the surface the views draw on,
// opened and closed, with the mouse, the window's keys and title, and the
// layer of explore mode. The framebuffer (headless), the window and the
// call log are implementations of it.
class Screen : public Graphics {
 public:
  virtual void InitGraph(int& driver, int& mode, std::string_view path) = 0;
  // The code of the last failure, 0 for success; reading it resets it.
  virtual int GraphResult() = 0;
  virtual std::string GraphErrorMsg(int code) = 0;
  virtual void CloseGraph() = 0;

  virtual void StartMouse() = 0;
  // Never waits; kind MouseNothing when nothing happened.
  virtual MouseEvent PollMouseEvent() = 0;
  virtual PointerCell PointerPosition() = 0;

  // Keys typed in the window, for the console; nullptr without a window.
  virtual KeySource* WindowKeys() { return nullptr; }
  // The title of the window that the next InitGraph opens; a screen without
  // a window has no use for it. It draws nothing, so no log records it.
  // While the window is open, its title changes at once.
  virtual void SetWindowTitle(const std::string& /*title*/) {}
  // Explore mode's bar and outline; only a window shows them, and they are
  // never part of the picture.
  virtual void ShowExploreLayer(const ExploreLayer& /*layer*/) {}
};
