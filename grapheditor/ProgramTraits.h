#pragma once

#include <string_view>

#include "grapheditor/View.h"
#include "grapheditor/Wording.h"

// The view of a program whose picture is not drawn yet.
inline void NoView(const GraphStore&, Graphics&, Console&, int) {}

// What sets one program apart from the others: its build constants and its
// view.
struct ProgramTraits {
  std::string_view Name = {};
  int MaxNodes = 20;
  Wording Prompts = Wording::Treemap;
  // All programs but the probe ones keep an order matrix and rank the
  // neighbours when the start menu ends.
  bool KeepsOrder = true;
  bool StartsMouse = true;
  // The probe views loop until a key is waiting, in place of the closing
  // key wait.
  bool ViewWaitsForKey = false;
  // treemap_relief writes " termine pouet " after graphics close.
  bool SaysTerminePouet = false;
  View Draw = NoView;
};
