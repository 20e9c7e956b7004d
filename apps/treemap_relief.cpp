/*
 * Starts the relief program by handing its traits to the runner.
 */
#include "apps/CellMapPrograms.h"
#include "grapheditor/program/RunProgram.h"

int main(int argc, char** argv) { return RunProgram(TreemapRelief, argc, argv); }
