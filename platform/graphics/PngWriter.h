#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/Framebuffer.h"
#include "platform/system/Result.h"

// The framebuffer as a 640 x 480 PNG of what it holds: the 16 colours as the
// palette, each pixel its colour number in 4 bits. The bytes of the file.
Result<std::vector<std::uint8_t>> EncodePng(const Framebuffer& frame);

// Writes that PNG as a whole file (an OutputFile): the reason of a failure
// is the host's, and nothing is left of the new picture.
Result<void> WritePng(const Framebuffer& frame, const std::string& file);
