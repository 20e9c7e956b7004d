/*
 * Passes the command line to RunGraphTool and returns its exit status.
 */
#include "interchange/GraphTool.h"

int main(int argc, char** argv) { return RunGraphTool(argc, argv); }
