#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/ExploreLayer.h"
#include "platform/graphics/Framebuffer.h"

// The bar's two rows of text, BarColumns characters each at most: a text
// that does not fit one row is broken between items within the first row,
// at its last wide gap (three blanks), else before its last path separator,
// after its last comma or at its last blank, and only when it has none
// after BarColumns characters; what the second row cannot hold is cut with
// '~'.
std::array<std::string, 2> BarRows(std::string_view text);

// The picture with the layer: the outline over a copy of the picture in a
// colour that stands out, and the bar below it, 640 x (480 + BarHeight)
// colour numbers, rows top down. The picture itself is not touched.
void ComposeExploreFrame(const Framebuffer& picture, const ExploreLayer& layer,
                         std::vector<std::uint8_t>& shown);

// Colours of the layer.
inline constexpr std::uint8_t BarBackground = 1;
inline constexpr std::uint8_t BarInk = 15;
inline constexpr std::uint8_t HighlightInk = 14;
