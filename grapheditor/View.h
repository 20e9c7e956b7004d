#pragma once

#include <functional>

#include "grapheditor/GraphStore.h"
#include "platform/Console.h"
#include "platform/Graphics.h"

// What a program draws once graphics are open: it reads the store, draws on
// the screen and, in the probe programs, loops until a key is waiting on the
// console. The run sequence guarantees 1 <= NodeCount and
// 1 <= origin <= NodeCount.
using View =
    std::function<void(const GraphStore& store, Graphics& screen, Console& console, int origin)>;
