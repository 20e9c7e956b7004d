#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/ExploreLayer.h"
#include "platform/graphics/Framebuffer.h"
#include "platform/window/BarFont.h"

// The columns of one line of the bar, less the margin's.
inline constexpr int BarLineColumns = BarColumns - 1;

// How many of the bar's columns the text takes in the font: two for a wide
// glyph, one for any other character (and for each byte of text that is
// not UTF-8).
int BarTextColumns(std::string_view text, const BarFont& font);

// The text as the bar's first line shows it. A text too long for the line
// first gives up the middle of its path ("Lyon › … › Grenoble"), then what
// follows its last break between items that the line holds (a wide gap, a
// path separator, a comma's blank, else any blank), marked " ~".
std::string FitBarLine(std::string_view text, const BarFont& font);

// The trail as the bar's second line shows it: the origins joined by path
// separators, the current one in brackets. One too long for the line keeps
// its end, and the current origin always: "… › Vienne › [Valence]".
std::string FitTrail(const std::vector<std::string>& origins, std::size_t current,
                     const BarFont& font);

// The picture with the layer: the outline over a copy of the picture in a
// colour that stands out, and the bar below it, 640 x (480 + BarHeight)
// colour numbers, rows top down. The picture itself is not touched. The
// font's glyphs draw the bar's text; the picture's own 8 x 8 ones, each row
// twice, draw the characters that the font lacks.
void ComposeExploreFrame(const Framebuffer& picture, const ExploreLayer& layer, const BarFont& font,
                         std::vector<std::uint8_t>& shown);

// Colours of the layer.
inline constexpr std::uint8_t BarBackground = 1;
inline constexpr std::uint8_t BarInk = 15;
inline constexpr std::uint8_t HighlightInk = 14;
