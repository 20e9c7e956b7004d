#include "cellmap/CellMapHits.h"
#include "cellmap/ReliefField.h"
#include "grapheditor/RunProgram.h"

int main(int argc, char** argv) {
  return RunProgram(
      {
          .Name = "treemap_relief",
          .MaxNodes = 20,
          .Prompts = Wording::Treemap,
          .KeepsOrder = true,
          .StartsMouse = false,
          .ClosingLine = " termine pouet ",
          .Draw = ReliefView,
          .Explore = ReliefExplorer,
      },
      argc, argv);
}
