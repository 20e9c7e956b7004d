#pragma once

#include <memory>
#include <string_view>

#include "platform/Graphics.h"
#include "platform/Options.h"

// The graphics screen the options ask for: the window, or the framebuffer
// alone with --headless; wrapped in the call log with
// --graphics-log, writing the PNG with --png at CloseGraph. Nothing opens
// before InitGraph.
std::unique_ptr<Graphics> MakeScreen(const Options& options, std::string_view title);
