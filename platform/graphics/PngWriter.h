#pragma once

#include <string>

#include "platform/graphics/Framebuffer.h"

// Writes the framebuffer as a 640 x 480 PNG of what it holds: the 16
// colours as the palette, each pixel its colour number in 4 bits. False,
// with the reason in error and no file left, when it cannot be written.
bool WritePng(const Framebuffer& frame, const std::string& file, std::string& error);
