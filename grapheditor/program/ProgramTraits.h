#pragma once

#include <string_view>

#include "grapheditor/editor/Wording.h"
#include "grapheditor/view/View.h"
#include "platform/system/ProgramUsage.h"

// What sets one program apart from the others: its build constants and its
// view.
struct ProgramTraits {
  std::string_view Name = {};
  // What its --help says it draws and which picture options it takes.
  ProgramUsage Usage = {};
  int MaxNodes = 20;
  Wording Prompts = Wording::Treemap;
  // All programs but the probe ones keep an order matrix and rank the
  // neighbours when the start menu ends.
  bool KeepsOrder = true;
  bool StartsMouse = true;
  // The line written after graphics close; none when empty.
  std::string_view ClosingLine = {};
  // The picture, which the run sequence draws and keeps on the screen, or
  // follows the pointer with, and which explore mode and --hover ask what
  // lies under a point.
  ViewMaker MakeView = {};
};
