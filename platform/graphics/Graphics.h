#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/console/KeySource.h"
#include "platform/graphics/ExploreLayer.h"
#include "platform/graphics/Mouse.h"
#include "platform/graphics/ScreenSize.h"

inline constexpr int Detect = 0;  // InitGraph's automatic driver choice

// Fill patterns of SetFillStyle.
enum FillPattern {
  EmptyFill = 0,
  SolidFill,
  LineFill,
  LtSlashFill,
  SlashFill,
  BkSlashFill,
  LtBkSlashFill,
  HatchFill,
  XHatchFill,
  InterleaveFill,
  WideDotFill,
  CloseDotFill
};

// The node that the next drawing calls stand for, and a note on it for a
// reader of the picture (its path from the origin and its arc weight).
// Node 0 with an empty note: the calls stand for no node.
struct DrawnNode {
  int Node = 0;
  std::string Note;
};

struct PolyPoint {
  std::int16_t X;
  std::int16_t Y;
};

// The graphics screen and its mouse, as the views use them. The framebuffer
// (headless), the window and the call log are implementations of it, so
// views draw in-process in tests. The mouse operations belong here because
// the window delivers them and the call log records them.
class Graphics {
 public:
  virtual ~Graphics() = default;

  virtual void InitGraph(int& driver, int& mode, std::string_view path) = 0;
  // The code of the last failure, 0 for success; reading it resets it.
  virtual int GraphResult() = 0;
  virtual std::string GraphErrorMsg(int code) = 0;
  virtual void CloseGraph() = 0;
  virtual void ClearViewPort() = 0;
  virtual int GetMaxColor() = 0;
  virtual void SetColor(int color) = 0;
  virtual void SetFillStyle(int pattern, int color) = 0;
  virtual void FillPoly(std::span<const PolyPoint> points) = 0;
  virtual void FillEllipse(int x, int y, int xRadius, int yRadius) = 0;
  virtual void OutTextXY(int x, int y, std::string_view text) = 0;

  virtual void StartMouse() = 0;
  virtual void HideMouse() = 0;
  virtual void ShowMouse() = 0;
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
  // Which node the next drawing calls stand for, until the next call. Like
  // the title it draws nothing and no log records it; a picture that can
  // carry notes (the SVG) attaches it to what those calls draw.
  virtual void SetDrawnNode(const DrawnNode& /*node*/) {}
  // True when the notes of SetDrawnNode are kept, so that a view spends no
  // time writing them for a screen that drops them.
  virtual bool KeepsNotes() { return false; }
};
