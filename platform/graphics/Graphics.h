#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/graphics/ScreenSize.h"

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
// reader of the picture (what the explore bar says over it).
// Node 0 with an empty note: the calls stand for no node.
struct DrawnNode {
  int Node = 0;
  std::string Note;
};

struct PolyPoint {
  std::int16_t X;
  std::int16_t Y;
};

// A triangle with the colours it is drawn in: its outline colour and its
// fill, as SetColor and SetFillStyle take them.
struct StyledTriangle {
  std::array<PolyPoint, 3> Points;
  int Color;
  int FillPattern;
  int FillColor;
};

// What a view draws on: fills of polygons and ellipses, text, the styles
// they use, and the note on the node they stand for. The screens of the
// run frame (Screen.h) are such a surface, and so are the wrappers that
// keep something of what is drawn; views draw in-process in tests.
class Graphics {
 public:
  virtual ~Graphics() = default;

  virtual void ClearViewPort() = 0;
  virtual int GetMaxColor() = 0;
  virtual void SetColor(int color) = 0;
  virtual void SetFillStyle(int pattern, int color) = 0;
  virtual void FillPoly(std::span<const PolyPoint> points) = 0;
  virtual void FillEllipse(int x, int y, int xRadius, int yRadius) = 0;
  // Each triangle in turn, as SetColor(Color), SetFillStyle(FillPattern,
  // FillColor) and FillPoly(Points) draw it: a mesh of thousands of small
  // triangles costs a screen of pixels three calls each otherwise, and a
  // screen that keeps the calls sees the same calls.
  virtual void FillTriangles(std::span<const StyledTriangle> triangles) {
    for (const StyledTriangle& triangle : triangles) {
      SetColor(triangle.Color);
      SetFillStyle(triangle.FillPattern, triangle.FillColor);
      FillPoly(triangle.Points);
    }
  }
  virtual void OutTextXY(int x, int y, std::string_view text) = 0;
  // The pointer is kept off the picture while it is drawn, so that drawing
  // never paints over it; the call log records both.
  virtual void HideMouse() = 0;
  virtual void ShowMouse() = 0;
  // Which node the next drawing calls stand for, until the next call. It
  // draws nothing and no log records it; a picture that can carry notes
  // (the SVG) attaches it to what those calls draw.
  virtual void SetDrawnNode(const DrawnNode& /*node*/) {}
  // True when the notes of SetDrawnNode are kept, so that a view spends no
  // time writing them for a screen that drops them.
  virtual bool KeepsNotes() { return false; }
  // True when calls that leave every pixel as it was are kept, as a log or a
  // picture of the calls keeps them; a view may leave out what it knows to
  // lie wholly off the screen of one that drops them.
  virtual bool KeepsCallsOffScreen() { return true; }
};
