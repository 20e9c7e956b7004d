#pragma once

#include <memory>
#include <string_view>

#include "platform/graphics/Screen.h"
#include "platform/system/FileFailures.h"
#include "platform/system/Options.h"

// The graphics screen the options ask for: the window titled title, or the
// framebuffer alone with --headless; wrapped in the call log with
// --graphics-log, writing the PNG with --png and the SVG with --svg at
// CloseGraph. Nothing opens before InitGraph but the files: the log, which
// is written as the calls are made and closed when the screen is destroyed,
// and the PNG and SVG, which are written whole at CloseGraph. Every one of
// them is opened here and every write is checked; a failure is reported to
// failures, and nullptr given when a file cannot be opened.
std::unique_ptr<Screen> MakeScreen(const Options& options, std::string_view title,
                                   FileFailures& failures);
