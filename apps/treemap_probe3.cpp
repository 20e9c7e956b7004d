/*
 * Starts the three-deep disc program by handing over its traits.
 */
#include "apps/ProbePrograms.h"
#include "grapheditor/program/RunProgram.h"

int main(int argc, char** argv) { return RunProgram(TreemapProbe3, argc, argv); }
