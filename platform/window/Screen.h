#pragma once

#include <memory>
#include <string_view>

#include "platform/graphics/Graphics.h"
#include "platform/system/FileFailures.h"
#include "platform/system/Options.h"

// The graphics screen the options ask for: the window titled title, or the
// framebuffer alone with --headless; wrapped in the call log with
// --graphics-log, writing the PNG with --png and the SVG with --svg at
// CloseGraph. Nothing opens before InitGraph but the log, which is created
// here and closed when the screen is destroyed. Every write of the PNG, the
// SVG and the log is checked, and a failure is reported to failures;
// nullptr when the log cannot be created.
std::unique_ptr<Graphics> MakeScreen(const Options& options, std::string_view title,
                                     FileFailures& failures);
