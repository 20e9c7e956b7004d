/*
 * Starts the block-drawing program by handing its shared traits to the runner.
 */
#include "apps/BlockPrograms.h"
#include "grapheditor/program/RunProgram.h"

int main(int argc, char** argv) { return RunProgram(Treemap, argc, argv); }
