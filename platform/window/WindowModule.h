#pragma once

#include <memory>
#include <string>

#include "platform/window/Display.h"

// The window module, loaded the first time a window opens, so that a run
// without a window never maps the window system's libraries. It is looked
// for only beside the program, where the build and the installation put
// it, never on a path from the environment. The failure, with the reason,
// when it cannot be loaded or this build has no window.
Result<std::unique_ptr<Display>> LoadDisplay();

// Where the module is looked for, for the running program.
std::string WindowModulePath();
