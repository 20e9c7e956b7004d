#pragma once

#include <array>
#include <cstdint>

#include "platform/graphics/Graphics.h"

// The 640 x 480 screen, one colour number (0..15) per pixel, rows top down.
struct Framebuffer {
  std::array<std::uint8_t, ScreenWidth * ScreenHeight> Pixels{};

  std::uint8_t At(int x, int y) const { return Pixels[y * ScreenWidth + x]; }
  std::uint8_t* Row(int y) { return Pixels.data() + y * ScreenWidth; }
  const std::uint8_t* Row(int y) const { return Pixels.data() + y * ScreenWidth; }
  void Clear() { Pixels.fill(0); }
};
