/*
 * Writes a treemap picture as text, one line per drawing call. Draw logs the origin's square and
 * hands its region to Share, which cuts strips, has Block log the large enough ones and then calls
 * itself on them, so children are painted over their parent. Every step appends to one log that is
 * never emptied, so an object serves for one picture. The store's neighbours must be ranked
 * beforehand.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "grapheditor/graph/GraphStore.h"

// A deliberately naive, recursive statement of the partition pictures,
// written from the description of the picture rather than from the walk's
// steps: each block shares its child region among its node's arcs in order,
// strip by strip, and each visible strip is drawn and then shared again.
class NaivePicture {
 public:
  NaivePicture(const GraphStore& store, bool plain) : g_(store), plain_(plain) {}

  std::string Draw(int origin) {
    Line("ClearViewPort");
    Style(origin);
    Fill(0, 0, 450, 450);
    if (!plain_) {
      Line("SetColor 15");
      const double len = static_cast<double>(Name(origin).size());
      Line("OutTextXY " + Int(225 - 3.5 * len) + " 335 " + Name(origin));
    }
    // The labelled picture shares out only the upper 225 rows; the lower half stays the origin's
    // and carries its name.
    Share(origin, 1, 0, 0, 450, plain_ ? 450 : 225);
    return log_;
  }

 private:
  void Share(int parent, int level, double x, double y, double w, double h) {
    // The weight not yet placed, so each strip is cut from what remains: a region 450 by 100 with
    // weights 2 and 1 gives 450 x 2 / 3 = 300, then 150 x 1 / 1 = 150.
    double rest = 0;
    for (int c = 1; c <= g_.NodeCount; ++c) rest += g_.Weights(parent, c);
    for (int position = 1; position <= g_.NodeCount; ++position) {
      const int child = (*g_.Order)(parent, position);
      const double weight = g_.Weights(parent, child);
      const double bx = x, by = y;
      double bw = w, bh = h;
      if (w > h) {
        bw = rest < 0.001 ? 0 : w * weight / rest;
        x += bw;
        w -= bw;
      } else {
        bh = rest < 0.001 ? 0 : h * weight / rest;
        y += bh;
        h -= bh;
      }
      // Taken off before the size test, so a strip too small to draw still uses up its space.
      rest -= weight;
      const double limit = plain_ ? 20 : 1;
      if (!(bw > limit && bh > limit)) continue;
      Block(level, child, bx, by, bw, bh);
      // Ends the recursion, which a self arc in the plain picture would otherwise continue at full
      // size.
      if (level == 9) continue;
      double cw = bw, ch = bh;
      if (!plain_) {
        if (bh > bw) {
          ch = std::round(bh / (level + 2));
        } else {
          cw = std::round(bw / (level + 2));
        }
      }
      Share(child, level + 1, bx, by, cw, ch);
    }
  }

  void Block(int level, int n, double x, double y, double w, double h) {
    Style(n);
    Fill(x, y, h, w);
    Line("SetColor 15");
    if (plain_) return;
    const double len = static_cast<double>(Name(n).size());
    if (w >= h) {
      // Centres the name in the part the children leave free: at level 1 and width 300 they take
      // 100, and 4 x 300 / 6 = 200 is the middle of 100 to 300.
      if (h > 7 && (level + 3.0) * w / (2.0 * level + 4.0) > 7 * len) {
        Line("OutTextXY " + Int(x + (level + 3.0) * w / (2.0 * level + 4.0) - 4 * len) + " " +
             Int(y + h / 2 - 3) + " " + Name(n));
      }
    } else if ((level + 3.0) * h / (2.0 * level + 4.0) > 7 && 8 * len < w) {
      Line("OutTextXY " + Int(x + w / 2 - 4 * len) + " " +
           Int(y + (level + 3.0) * h / (2.0 * level + 4.0) - 3) + " " + Name(n));
    }
  }

  void Style(int n) {
    Line("SetFillStyle " + std::to_string((n + 1) % 12) + " " + std::to_string((n + 1) % 15));
    Line("SetColor " + std::to_string((n + 1) % 15));
  }
  void Fill(double x, double y, double h, double w) {
    Line("FillPoly 4 " + Int(x) + " " + Int(y) + " " + Int(x + w) + " " + Int(y) + " " +
         Int(x + w) + " " + Int(y + h) + " " + Int(x) + " " + Int(y + h));
  }
  // Screen coordinates hold 16 bits; far-off geometry stays at the edge.
  static std::string Int(double v) {
    return std::to_string(static_cast<long>(std::clamp(std::round(v), -32768.0, 32767.0)));
  }
  std::string Name(int n) const {
    return std::string(g_.Names[static_cast<std::size_t>(n)].Text());
  }
  void Line(const std::string& line) { log_ += line + "\n"; }

  const GraphStore& g_;
  bool plain_;
  std::string log_;
};
