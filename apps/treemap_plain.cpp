/*
 * Starts the block program without names, with its traits written in place.
 */
#include "grapheditor/RunProgram.h"
#include "layout/BlockHits.h"
#include "layout/BlockViews.h"

int main(int argc, char** argv) {
  // Both entries are the plain variants, so exploring matches the drawing.
  return RunProgram(
      {
          .Name = "treemap_plain",
          .MaxNodes = 20,
          .Prompts = Wording::Treemap,
          .KeepsOrder = true,
          .StartsMouse = true,
          .Draw = PlainPartitionView,
          .Explore = PlainPartitionExplorer,
      },
      argc, argv);
}
