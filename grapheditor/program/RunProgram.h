#pragma once

#include "grapheditor/program/ProgramTraits.h"

// The main of every program: parses the options, opens the console and the
// screen, runs the sequence and turns a run-time error into its report.
int RunProgram(const ProgramTraits& traits, int argc, char** argv);
