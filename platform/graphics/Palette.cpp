#include "platform/graphics/Palette.h"

namespace {

// An even grey ramp from black to white.
constexpr PaletteTable Gray = {
    0x000000, 0x111111, 0x222222, 0x333333, 0x444444, 0x555555, 0x666666, 0x777777,
    0x888888, 0x999999, 0xAAAAAA, 0xBBBBBB, 0xCCCCCC, 0xDDDDDD, 0xEEEEEE, 0xFFFFFF,
};

// Black, then the 15 upper steps of the perceptually even purple, teal and
// yellow scale in 16 steps.
constexpr PaletteTable Viridis = {
    0x000000, 0x481A6C, 0x472F7D, 0x414487, 0x39568C, 0x31688E, 0x2A788E, 0x23888E,
    0x1F988B, 0x22A884, 0x35B779, 0x54C568, 0x7AD151, 0xA5DB36, 0xD2E21B, 0xFDE725,
};

// Black, then 15 steps from dark blue through grey to yellow, evenly spaced
// in lightness. Blue against yellow is the contrast that red-green colour
// blindness keeps, so each step stays lighter than the one before for such
// a reader too.
constexpr PaletteTable Cividis = {
    0x000000, 0x00204D, 0x192C56, 0x2A395E, 0x3A4667, 0x4A536D, 0x5B6071, 0x6C6D74,
    0x7C7B78, 0x8F8976, 0xA19874, 0xB3A771, 0xC6B76B, 0xD9C861, 0xECD955, 0xFFEA46,
};

// The categorical palette: black, then Okabe and Ito's seven colours for
// readers with any colour vision (orange, sky blue, bluish green, yellow,
// blue, vermilion, reddish purple) and their grey in 1 to 8, the colours
// that the nodes take under their distinct styles; 9 to 14, which no node
// takes, repeat 1 to 6, so every colour number shows one of the set, and
// 15 stays white for the texts.
constexpr PaletteTable Distinct = {
    0x000000, 0xE69F00, 0x56B4E9, 0x009E73, 0xF0E442, 0x0072B2, 0xD55E00, 0xCC79A7,
    0x999999, 0xE69F00, 0x56B4E9, 0x009E73, 0xF0E442, 0x0072B2, 0xD55E00, 0xFFFFFF,
};

}  // namespace

const PaletteTable& PaletteOf(PaletteChoice choice) {
  switch (choice) {
    case PaletteChoice::Gray:
      return Gray;
    case PaletteChoice::Viridis:
      return Viridis;
    case PaletteChoice::Cividis:
      return Cividis;
    case PaletteChoice::Distinct:
      return Distinct;
    case PaletteChoice::Ega:
      break;
  }
  return PaletteRgb;
}
