#pragma once

#include <functional>
#include <memory>
#include <string>

#include "grapheditor/graph/GraphStore.h"
#include "platform/graphics/Graphics.h"
#include "platform/system/PictureOptions.h"

// What lies under one point of the picture, as explore mode says it.
struct Hover {
  // The bar's text.
  std::string Text;
  // The drawn block, cell, panel or disc under the point.
  Outline Highlight;
  // The node that a left click there makes the origin; 0 keeps the origin.
  int Target = 0;
};

// A program's picture as explore mode uses it: drawn for any origin, and
// asked what lies under a point. Each family answers from a record of the
// same walk that drew the picture, so the answer is what the picture shows.
class ExploreView {
 public:
  virtual ~ExploreView() = default;
  // Draws the picture around the origin, exactly as the program's view
  // does, and keeps what the answers need.
  virtual void Draw(Graphics& screen, int origin) = 0;
  // What lies under the screen pixel (x, y) of the picture last drawn.
  virtual Hover At(int x, int y) const = 0;
  // The probe programs rewrite their panel as the pointer moves.
  virtual void PointerMoved(Graphics& /*screen*/, int /*x*/, int /*y*/) {}
};

// The explore view of a program, drawing what its view draws with the
// picture options.
using ExploreViewMaker = std::function<std::unique_ptr<ExploreView>(const GraphStore& store,
                                                                    const PictureOptions& picture)>;
