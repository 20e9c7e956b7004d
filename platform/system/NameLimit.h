#pragma once

#include <cstddef>

// The most bytes a name may have: a node's name, a typed line, a text drawn
// on the screen, and one part of a path on the host's file systems.
inline constexpr std::size_t MaxNameBytes = 255;
