#pragma once

#include <memory>
#include <string>

#include "grapheditor/GraphStore.h"
#include "grapheditor/ProgramTraits.h"
#include "platform/Console.h"
#include "platform/Graphics.h"

// The store with its matrices on the heap; run-time error 203 when the heap
// cannot supply them.
std::unique_ptr<GraphStore> AllocateStore(const ProgramTraits& traits);

// The frame of every program: the start menu, the origin key, the graphics
// start, the view, the closing wait. Gives the exit status: 0, or 1 when
// graphics cannot start. Run-time errors propagate as RunTimeError.
int RunSequence(const ProgramTraits& traits, Console& console, Graphics& screen,
                const std::string& graphDir);
