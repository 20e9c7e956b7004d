/*
 * Starts the three-level probe program with traits written out in place, which must stay equal to
 * TreemapProbe3 in apps/ProbePrograms.h.
 */
#include "grapheditor/RunProgram.h"
#include "probe/ProbeHits.h"
#include "probe/ProbeLoop.h"

int main(int argc, char** argv) {
  return RunProgram(
      {
          .Name = "treemap_probe3",
          .MaxNodes = 20,
          .Prompts = Wording::Probe,
          .KeepsOrder = false,
          .StartsMouse = true,
          .Draw = ProbeView3,
          .Explore = ProbeExplorer3,
      },
      argc, argv);
}
