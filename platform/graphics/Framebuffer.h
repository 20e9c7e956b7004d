#pragma once

#include <array>
#include <cstdint>

#include "platform/graphics/Graphics.h"
#include "platform/graphics/Palette.h"

// The 640 x 480 screen, one colour number (0..15) per pixel, rows top down,
// and the colours that the numbers are shown in.
struct Framebuffer {
  std::array<std::uint8_t, ScreenWidth * ScreenHeight> Pixels{};
  PaletteTable Colours = PaletteRgb;

  std::uint8_t At(int x, int y) const { return Pixels[y * ScreenWidth + x]; }
  std::uint8_t* Row(int y) { return Pixels.data() + y * ScreenWidth; }
  const std::uint8_t* Row(int y) const { return Pixels.data() + y * ScreenWidth; }
  void Clear() { Pixels.fill(0); }
};
