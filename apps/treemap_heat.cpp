/*
 * Starts the heat map program, with its traits written in place.
 */
#include "cellmap/CellMapHits.h"
#include "cellmap/HeatMap.h"
#include "grapheditor/RunProgram.h"

int main(int argc, char** argv) {
  // Draw and Explore must both belong to the heat map.
  return RunProgram(
      {
          .Name = "treemap_heat",
          .MaxNodes = 20,
          .Prompts = Wording::Treemap,
          .KeepsOrder = true,
          .StartsMouse = false,
          .Draw = HeatView,
          .Explore = HeatExplorer,
      },
      argc, argv);
}
