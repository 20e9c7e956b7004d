#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "grapheditor/graph/GraphStore.h"
#include "platform/graphics/ExploreLayer.h"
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
  // Further outlines: every block of the node whose legend row is under it.
  std::vector<Outline> Also;
};

// A drawn piece of the picture that the arrow keys of explore mode select:
// what the bar says of it, and the piece it lies in, by its index among the
// pieces (-1 for those that lie in the origin's own).
struct Piece {
  int Parent = -1;
  Hover Shown;
  // The share of the origin's outgoing total that the piece stands for.
  double Share = 0;
};

// A program's picture: drawn for any origin, and asked what lies under a
// point. Each family answers from a record of the same walk that drew the
// picture, so the answer is what the picture shows. The run frame draws it
// once and waits, or runs the loop that answers the pointer and the keys.
class View {
 public:
  virtual ~View() = default;
  // Draws the picture around the origin and keeps what the answers need.
  // The frame guarantees 1 <= origin <= NodeCount.
  virtual void Draw(Graphics& screen, int origin) = 0;
  // What lies under the screen pixel (x, y) of the picture last drawn.
  virtual Hover At(int x, int y) const = 0;
  // True for a picture that follows the pointer while it is shown (the
  // probes' panel): the frame then runs the pointer loop in place of the
  // closing wait.
  virtual bool FollowsPointer() const { return false; }
  // The pointer moved to (x, y) over the picture last drawn.
  virtual void PointerMoved(Graphics& /*screen*/, int /*x*/, int /*y*/) {}
  // Every piece of the node in the picture last drawn, outlined, and what
  // the bar says of them together; no text where the picture has none.
  virtual Hover Found(int /*node*/) const { return {}; }
  // The pieces of the picture last drawn, in drawing order, each after the
  // one it lies in; none where the arrows select nothing.
  virtual std::vector<Piece> Pieces() const { return {}; }
};

// A program's view of the store, drawing with the picture options. The view
// keeps the store by reference.
using ViewMaker =
    std::function<std::unique_ptr<View>(const GraphStore& store, const PictureOptions& picture)>;
