#pragma once

#include <array>
#include <cstdint>

#include "platform/system/PictureOptions.h"

// The output colour of each of the 16 colour numbers, as 0xRRGGBB.
using PaletteTable = std::array<std::uint32_t, 16>;

// The default 16-colour palette; colour numbers index it.
inline constexpr PaletteTable PaletteRgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

// The colours of a choice. Every one keeps colour 0 black, the background;
// in all but the default the lightness rises strictly with the number, so a
// heat map reads from dark to light, and cividis stays readable to a
// reader who cannot tell red from green (its colours run from blue to
// yellow). The distinct palette is categorical instead: its colours 1 to 8
// are the ones the nodes' distinct styles use.
const PaletteTable& PaletteOf(PaletteChoice choice);
