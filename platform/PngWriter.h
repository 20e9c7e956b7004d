#pragma once

#include <string>

#include "platform/Framebuffer.h"

// Writes the framebuffer as a 640 x 480 indexed PNG in the palette's
// colours. False with the reason in error when the file cannot be written.
bool WritePng(const Framebuffer& frame, const std::string& file, std::string& error);
