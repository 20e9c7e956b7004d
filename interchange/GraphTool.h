#pragma once

// The command line of treemap_graph: import, export, show and list. Gives
// the exit status: 0 on success, 1 for bad data or a file that cannot be
// read or written, 2 for bad usage.
int RunGraphTool(int argc, char** argv);
