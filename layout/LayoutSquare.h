#pragma once

// The side, in pixels, of the square at the top left of the screen that the
// pictures are laid out in: the partition's blocks, the cell grid over them
// and the probe's origin disc.
inline constexpr double LayoutSquareSide = 450.0;
