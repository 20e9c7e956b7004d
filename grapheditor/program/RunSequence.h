#pragma once

#include <memory>
#include <string>

#include "grapheditor/graph/GraphStore.h"
#include "grapheditor/program/ExploreLoop.h"
#include "grapheditor/program/ProgramTraits.h"
#include "grapheditor/program/StartChoices.h"
#include "platform/console/Console.h"
#include "platform/graphics/Screen.h"

// The store with its matrices on the heap; run-time error 203 when the heap
// cannot supply them.
std::unique_ptr<GraphStore> AllocateStore(const ProgramTraits& traits);

// The note that a program writes once on stderr before it draws a graph
// that holds a negative weight, naming the first such arc; empty for a
// graph without one.
std::string NegativeWeightNote(const Graph& graph);

// The frame of every program: the start menu, the origin key, the graphics
// start, the view, the closing wait; the command line's choices stand in
// for the menu, the key and the wait. Gives the exit status: 0, 1 when
// graphics cannot start, or 2 for an --origin that names no node, said on
// stderr. Run-time errors propagate as RunTimeError. The traits' view draws
// every picture; the frame chooses the loop: explore mode, following the
// pointer for a view that does so, or the closing wait, after which the
// bar texts of the hover points are written last.
int RunSequence(const ProgramTraits& traits, Console& console, Screen& screen,
                const std::string& graphDir, const StartChoices& choices = {},
                const ExploreChoices& explore = {});
