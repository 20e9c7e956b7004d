/*
 * Starts the 80-node block program, with its traits written in place.
 */
#include "grapheditor/RunProgram.h"
#include "layout/BlockHits.h"
#include "layout/BlockViews.h"

int main(int argc, char** argv) {
  // Draw and Explore must be a pair that shows the same partition.
  return RunProgram(
      {
          .Name = "treemap80",
          .MaxNodes = 80,
          .Prompts = Wording::Treemap80,
          .KeepsOrder = true,
          .StartsMouse = true,
          .Draw = PartitionView,
          .Explore = PartitionExplorer,
      },
      argc, argv);
}
