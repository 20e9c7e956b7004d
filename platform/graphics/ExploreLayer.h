#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A one-pixel outline shown over the picture: a rectangle from corner to
// corner, both included, or a circle of centre (X0, Y0) and radius X1.
struct Outline {
  enum Shape { None, Rectangle, Circle };
  Shape Kind = None;
  int X0 = 0;
  int Y0 = 0;
  int X1 = 0;
  int Y1 = 0;
  bool operator==(const Outline&) const = default;
};

// What explore mode shows beside the picture: a bar of text below it and an
// outline over it. The window draws both in a layer of its own, so the
// picture, its PNG, SVG and call log stay those of a run without them.
struct ExploreLayer {
  std::string Bar;
  Outline Highlight;
  // Further outlines drawn the same way: every block of a node found or
  // pointed at in the legend.
  std::vector<Outline> Also;
  // Lines shown on a box over the picture's top left (the keys, after ?).
  std::vector<std::string> Over;
  // The origins visited, first to last, shown on the bar's second line with
  // the current one, Trail[TrailAt], marked.
  std::vector<std::string> Trail;
  std::size_t TrailAt = 0;
  bool operator==(const ExploreLayer&) const = default;
};

// The bar's height below the 640 x 480 picture: two lines of 16-pixel text
// with a margin around them, and its columns of 8 pixels. A wide character
// (CJK) takes two columns.
inline constexpr int BarHeight = 36;
inline constexpr int BarColumns = 80;

// The key code that the window gives for Home in explore mode, the same as
// the line editor's Ctrl-A (start of the line).
inline constexpr char ExploreHomeKey = 1;

// The codes that the window gives for the arrow keys in explore mode, the
// line editor's Ctrl-B, Ctrl-F, Ctrl-P and Ctrl-N (back, forward, previous,
// next).
inline constexpr char ExploreLeftKey = 2;
inline constexpr char ExploreRightKey = 6;
inline constexpr char ExploreUpKey = 16;
inline constexpr char ExploreDownKey = 14;
