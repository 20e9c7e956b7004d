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
          .ViewWaitsForKey = false,
          .SaysTerminePouet = true,
          .Draw = ReliefView,
      },
      argc, argv);
}
