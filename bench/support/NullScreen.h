#pragma once

#include <benchmark/benchmark.h>

#include "platform/graphics/Graphics.h"

// A screen that draws nothing, so a benchmark measures the view's own work;
// the polygons are kept alive so the calls are not optimised away.
class NullScreen : public Graphics {
 public:
  void ClearViewPort() override {}
  int GetMaxColor() override { return 15; }
  void SetColor(int) override {}
  void SetFillStyle(int, int) override {}
  void FillPoly(std::span<const PolyPoint> points) override {
    benchmark::DoNotOptimize(points.data());
  }
  void FillEllipse(int, int, int, int) override {}
  void OutTextXY(int, int, std::string_view) override {}
  void HideMouse() override {}
  void ShowMouse() override {}
};
