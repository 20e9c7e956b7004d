#pragma once

// The converter reads and writes graph files through the programs' own
// file layer, so its files are byte for byte those the programs write.
#include "grapheditor/graph/Graph.h"
#include "grapheditor/graph/GraphFile.h"
